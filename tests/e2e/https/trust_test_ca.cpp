/*
** trust_test_ca.cpp -- makes a Windows (here, a Wine prefix) trust the
** throwaway CA that the HTTPS tests' and the demo's server certificates
** come from, as an administrator makes a machine trust a company's CA:
** the certificate added to the local machine's Root store, which every
** program's chain checks read.  (The user's Root store would have Windows
** ask the user first.)  The program under test is not touched: WinINet
** checks its server exactly as it checks a real one.
**
**   trust_test_ca CA.pem    exits 0 once the CA is in the store, else 1
**                           with a one-line reason; a Unix path (one that
**                           starts with '/') is taken on Wine's drive Z:
*/
#include <windows.h>
#include <wincrypt.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "array_size.h"
#include "wine_path.h"

/* A CA certificate in PEM is a kilobyte or two; a file this long is not one. */
enum { PEM_MAX = 16 * 1024 };

static int Fail(const char* what, DWORD error)
{
    fprintf(stderr, "trust_test_ca: %s (error %lu)\n", what, (unsigned long)error);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: trust_test_ca CA.pem\n");
        return 2;
    }
    std::string path = WinePath(argv[1]);
    FILE* file = fopen(path.c_str(), "rb");
    if (file == NULL) {
        /* fopen says why through errno, not GetLastError. */
        fprintf(stderr, "trust_test_ca: cannot open the CA's certificate %s: %s\n", path.c_str(), strerror(errno));
        return 1;
    }
    static char pem[PEM_MAX + 2];   /* one byte more than a certificate may take, and the NUL */
    size_t length = fread(pem, 1, PEM_MAX + 1, file);
    fclose(file);
    if (length > PEM_MAX)
        return Fail("the CA's certificate file is too long to be one", 0);
    pem[length] = '\0';

    static BYTE der[PEM_MAX];
    DWORD derLength = ARRAY_SIZE(der);
    if (!CryptStringToBinaryA(pem, (DWORD)length, CRYPT_STRING_BASE64HEADER, der, &derLength, NULL, NULL))
        return Fail("the file holds no PEM certificate", GetLastError());

    HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "Root");
    if (root == NULL)
        return Fail("cannot open the local machine's Root store", GetLastError());
    BOOL added = CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der, derLength,
                                                  CERT_STORE_ADD_REPLACE_EXISTING, NULL);
    DWORD error = GetLastError();
    CertCloseStore(root, 0);
    if (!added)
        return Fail("the store refused the certificate", error);
    printf("trust_test_ca: %s is in the local machine's Root store\n", argv[1]);
    return 0;
}
