#!/usr/bin/env python3
"""The zip's program, unpacked into a folder that holds nothing else, runs
in a fresh Wine prefix (which trusts the test CA, as a machine trusts its
server's) and gets quotes.  Run by with_server.py (release_wine.py).
"""

import os
import shutil
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_wine as wine
from release_wine import step, fail


def main():
    conf = wine.conf()
    folder = os.path.join(wine.BUILD, "zip-unpacked")
    shutil.rmtree(folder, ignore_errors=True)
    step("%s.zip unpacked into an empty folder" % conf["NAME"])
    with zipfile.ZipFile(os.path.join(conf["PACKAGES"], conf["NAME"] + ".zip")) as archive:
        archive.extractall(folder)
    if sorted(os.listdir(folder)) != ["README.txt", "tickwell.exe"]:
        fail("the unpacked folder holds %s" % os.listdir(folder))

    step("a fresh prefix, trusting the test CA")
    prefix = wine.Prefix(os.path.join(wine.BUILD, "wineprefix-zip"))
    prefix.trust_test_ca()

    step("Get Quotes from the unpacked program")
    wine.check_quotes(prefix, os.path.join(folder, "tickwell.exe"))
    shutil.rmtree(folder)
    print("the unpacked program got the quotes")


if __name__ == "__main__":
    main()
