#!/usr/bin/env python3
"""tools/sign with a throwaway code-signing certificate (tools/make-test-certs'
codesign, from the test CA), its password given in the environment only:
the password appears in none of tools/sign's output, a wrong one is
refused; osslsigncode verify accepts the signed exe and installer with
the CA and rejects each once one byte is changed; the installer holds the
zip's signed exe; the signed exe gets quotes in a prefix trusting the CA;
and the signature attached to the build's unsigned exe (a rebuild, as
reproduce_test.py shows) gives the signed exe's bytes, and packed, the
signed zip's.  Run by with_server.py (release_wine.py).
"""

import os
import secrets
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_wine as wine
from release_wine import step, fail, read


def sign(env, out):
    """tools/sign into OUT; its status and everything it printed."""
    ran = subprocess.run([os.path.join(wine.SOURCE, "tools", "sign"), wine.BUILD, out], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return ran.returncode, ran.stdout.decode("utf-8", errors="replace")


def verify(path, ca):
    """osslsigncode verify's status for PATH, trusting CA only."""
    return subprocess.run(["osslsigncode", "verify", "-CAfile", ca, "-in", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def changed_copy(path, offset, work):
    """A copy of PATH with the byte at OFFSET changed."""
    data = bytearray(read(path))
    data[offset] ^= 0x01
    copy = os.path.join(work, "changed-" + os.path.basename(path))
    with open(copy, "wb") as out:
        out.write(data)
    return copy


def main():
    conf = wine.conf()
    certs = os.path.join(wine.BUILD, "test-certs")
    ca = os.path.join(certs, "ca.pem")
    work = os.path.join(wine.BUILD, "sign-test")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    out = os.path.join(work, "signed")

    step("a PKCS#12 file of the code-signing certificate, its password in the environment")
    password = "pw-" + secrets.token_hex(16)
    p12 = os.path.join(work, "codesign.p12")
    subprocess.run(["openssl", "pkcs12", "-export", "-in", os.path.join(certs, "codesign.pem"),
                    "-inkey", os.path.join(certs, "codesign.key"), "-certfile", ca,
                    "-passout", "env:TICKWELL_SIGN_PASSWORD", "-out", p12],
                   env=dict(os.environ, TICKWELL_SIGN_PASSWORD=password), check=True)
    env = dict(os.environ, TICKWELL_SIGN_PKCS12=p12, TICKWELL_SIGN_PASSWORD=password)

    step("a wrong password: refused, and named nowhere")
    wrong = "pw-" + secrets.token_hex(16)
    status, said = sign(dict(env, TICKWELL_SIGN_PASSWORD=wrong), os.path.join(work, "wrong"))
    if status == 0:
        fail("tools/sign signed with a wrong password")
    if wrong in said or password in said:
        fail("tools/sign printed the password:\n" + said)
    print(said.strip())

    step("tools/sign")
    status, said = sign(env, out)
    print(said.strip())
    if status != 0:
        fail("tools/sign ended with %d" % status)
    if password in said:
        fail("tools/sign printed the password")
    subprocess.run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=out, check=True)

    step("osslsigncode verify: the signed exe and installer accepted, each with a byte changed refused")
    zip_path, msi = os.path.join(out, conf["NAME"] + ".zip"), os.path.join(out, conf["NAME"] + ".msi")
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(os.path.join(work, "unpacked"))
    exe = os.path.join(work, "unpacked", "tickwell.exe")
    # A byte in the middle of the program's code; and one in the installer's
    # cabinet, which holds the exe (a byte elsewhere may fall in unused space).
    cabinet = read(msi).find(b"MSCF")
    if cabinet < 0:
        fail("no cabinet in the installer")
    for path, offset in ((exe, len(read(conf["PROGRAM"])) // 2), (msi, cabinet + 4096)):
        if verify(path, ca) != 0:
            fail("osslsigncode verify refuses the signed %s" % os.path.basename(path))
        if verify(changed_copy(path, offset, work), ca) == 0:
            fail("osslsigncode verify accepts %s with the byte at %d changed" % (os.path.basename(path), offset))

    step("the installer holds the zip's signed exe")
    subprocess.run(["msiextract", "-C", os.path.join(work, "msi"), msi], check=True, stdout=subprocess.DEVNULL)
    if read(os.path.join(work, "msi", "Tickwell", "tickwell.exe")) != read(exe):
        fail("the signed installer's tickwell.exe is not the signed zip's")

    step("the signature attached to the unsigned build gives the signed bytes")
    signature = os.path.join(work, "signature.der")
    attached = os.path.join(work, "attached.exe")
    subprocess.run(["osslsigncode", "extract-signature", "-in", exe, "-out", signature],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["osslsigncode", "attach-signature", "-sigin", signature, "-CAfile", ca,
                    "-in", conf["PROGRAM"], "-out", attached], check=True, stdout=subprocess.DEVNULL)
    if read(attached) != read(exe):
        fail("the rebuilt exe with the release's signature is not the signed exe")
    repacked = os.path.join(work, "repacked.zip")
    subprocess.run([os.path.join(wine.SOURCE, "packaging", "pack"), "zip",
                    os.path.join(wine.BUILD, "packaging", "pack.conf"), attached, repacked], check=True)
    if read(repacked) != read(zip_path):
        fail("the zip packed from it is not the signed release's zip")

    step("the signed exe gets quotes, in a prefix trusting the CA")
    prefix = wine.Prefix(os.path.join(wine.BUILD, "wineprefix-signed"))
    prefix.trust_test_ca()
    wine.check_quotes(prefix, exe)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
