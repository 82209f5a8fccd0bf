#!/usr/bin/env python3
"""The release's packages as built: the zip's members, their order, dates
and line ends; the installer's properties, codes and upgrade rules, and
the exe inside it (msiextract) the zip's, byte for byte; SHA256SUMS as
sha256sum -c reads it; and the exe stripped, undated and free of the
build's paths.  Reads the build's packaging/pack.conf (TICKWELL_BUILD).
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_wine as wine
from release_wine import step, fail, read

DOWNGRADE_MESSAGE = "A newer version of Tickwell is already installed."


def check_zip(conf, exe):
    step("the zip: tickwell.exe and README.txt, dated by the commit, nothing else")
    with zipfile.ZipFile(os.path.join(conf["PACKAGES"], conf["NAME"] + ".zip")) as archive:
        members = archive.infolist()
        names = [member.filename for member in members]
        if names != ["tickwell.exe", "README.txt"]:
            fail("the zip holds %s, not tickwell.exe then README.txt" % names)
        # A zip entry's time has two-second steps and no zone: zip rounds an
        # odd second up, and the pack writes it in UTC.
        epoch = int(conf["SOURCE_DATE_EPOCH"])
        dated = time.gmtime(epoch + epoch % 2)[:6]
        for member in members:
            if member.date_time != dated:
                fail("%s is dated %s, not the commit's %s" % (member.filename, member.date_time, dated))
            if member.extra:
                fail("%s carries extra fields (%d bytes): zip -X leaves them out" % (member.filename,
                                                                                   len(member.extra)))
        if archive.read("tickwell.exe") != exe:
            fail("the zip's tickwell.exe is not the build's")
        readme = archive.read("README.txt")
    if readme.count(b"\r\n") != readme.count(b"\n") or readme.count(b"\r") != readme.count(b"\n"):
        fail("README.txt has line ends other than CRLF")
    text = readme.decode("ascii")
    for fact in (conf["VERSION"], conf["PUBLISHER"], "The quote server is %s," % wine.QUOTE_HOST):
        if fact not in text.replace("\r\n", " ").replace("  ", " "):
            fail("README.txt does not say %r" % fact)


def msi_table(msi, table):
    """TABLE's rows, each a list of its columns' texts."""
    out = subprocess.run(["msiinfo", "export", msi, table], check=True, stdout=subprocess.PIPE).stdout
    return [line.split("\t") for line in out.decode("utf-8").splitlines()[3:]]


def check_msi(conf, exe):
    step("the installer: its properties, codes and rules, and the zip's exe inside")
    msi = os.path.join(conf["PACKAGES"], conf["NAME"] + ".msi")
    properties = dict((row[0], row[1]) for row in msi_table(msi, "Property"))
    product_code = "{%s}" % str(uuid.uuid5(uuid.UUID(conf["UPGRADE_CODE"]), "ProductCode " + conf["VERSION"])).upper()
    want = {"ProductName": "Tickwell", "ProductVersion": conf["VERSION"], "Manufacturer": conf["PUBLISHER"],
            "ProductCode": product_code, "UpgradeCode": "{%s}" % conf["UPGRADE_CODE"], "ALLUSERS": "1",
            "ARPNOMODIFY": "1", "ARPPRODUCTICON": "tickwell.ico"}
    for name, value in want.items():
        if properties.get(name) != value:
            fail("the installer's %s is %r, not %r" % (name, properties.get(name), value))
    if ["NOT WIX_DOWNGRADE_DETECTED", DOWNGRADE_MESSAGE] not in msi_table(msi, "LaunchCondition"):
        fail("the installer does not refuse a downgrade with %r" % DOWNGRADE_MESSAGE)
    directories = dict((row[0], row[1:]) for row in msi_table(msi, "Directory"))
    if directories.get("INSTALLDIR") != ["ProgramFiles64Folder", "Tickwell"]:
        fail("the installer's folder is %s, not ProgramFiles64Folder\\Tickwell" % directories.get("INSTALLDIR"))
    components = msi_table(msi, "Component")
    if len(components) != 1 or int(components[0][3]) & 256 == 0:
        fail("the installer's components are %s, not one 64-bit one" % components)
    summary = subprocess.run(["msiinfo", "suminfo", msi], check=True, stdout=subprocess.PIPE).stdout.decode()
    if "Template: x64;1033" not in summary:
        fail("the installer is not for x64: %s" % summary)

    unpacked = tempfile.mkdtemp(dir=wine.BUILD)
    try:
        subprocess.run(["msiextract", "-C", unpacked, msi], check=True, stdout=subprocess.DEVNULL)
        inside = os.path.join(unpacked, "Tickwell", "tickwell.exe")   # msiextract leaves out ProgramFiles64Folder
        if not os.path.exists(inside) or read(inside) != exe:
            fail("the installer's tickwell.exe is not the zip's")
    finally:
        shutil.rmtree(unpacked)


def msi_contents(msi):
    """Every table and stream of MSI, and its summary's lines, by name."""
    parts = {}
    for table in subprocess.run(["msiinfo", "tables", msi], check=True, stdout=subprocess.PIPE).stdout.split():
        parts["table " + table.decode()] = subprocess.run(["msiinfo", "export", msi, table], check=True,
                                                          stdout=subprocess.PIPE).stdout
    for stream in subprocess.run(["msiinfo", "streams", msi], check=True, stdout=subprocess.PIPE).stdout.split():
        parts["stream " + stream.decode()] = subprocess.run(["msiinfo", "extract", msi, stream], check=True,
                                                            stdout=subprocess.PIPE).stdout
    summary = subprocess.run(["msiinfo", "suminfo", msi], check=True, stdout=subprocess.PIPE).stdout.decode()
    for line in summary.splitlines():
        name, _, value = line.partition(": ")
        parts["summary " + name] = value
    return parts


def check_msi_again(conf):
    step("the installer built again: only its package code and its two times differ")
    msi = os.path.join(conf["PACKAGES"], conf["NAME"] + ".msi")
    folder = tempfile.mkdtemp(dir=wine.BUILD)
    try:
        again = os.path.join(folder, "again.msi")
        time.sleep(1)   # the summary's times are whole seconds
        subprocess.run([os.path.join(wine.SOURCE, "packaging", "pack"), "msi",
                        os.path.join(wine.BUILD, "packaging", "pack.conf"), conf["PROGRAM"], again], check=True)
        first, second = msi_contents(msi), msi_contents(again)
    finally:
        shutil.rmtree(folder)
    differ = sorted(name for name in first.keys() | second.keys() if first.get(name) != second.get(name))
    want = ["stream \x05SummaryInformation", "summary Created", "summary Last saved",
            "summary Revision number (UUID)", "table _SummaryInformation"]
    if differ != want:
        fail("two builds of the installer differ in %s, not just %s" % (differ, want))


def check_sums(conf):
    step("SHA256SUMS, for the zip and the installer")
    sums = read(os.path.join(conf["PACKAGES"], "SHA256SUMS")).decode().split()
    if sums[1::2] != [conf["NAME"] + ".zip", conf["NAME"] + ".msi"]:
        fail("SHA256SUMS names %s" % sums[1::2])
    subprocess.run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=conf["PACKAGES"], check=True)


def check_exe(exe):
    step("the exe: no symbols, no debug information, no time stamp, no build path")
    header = struct.unpack_from("<I", exe, 0x3C)[0]
    machine, sections, stamp, symbols_at, symbols = struct.unpack_from("<HHIII", exe, header + 4)
    if stamp != 0:
        fail("the exe's header is dated %d" % stamp)
    if symbols_at != 0 or symbols != 0:
        fail("the exe keeps a symbol table (%d symbols)" % symbols)
    section_table = header + 24 + struct.unpack_from("<H", exe, header + 20)[0]
    names = [exe[section_table + 40 * i:section_table + 40 * i + 8].rstrip(b"\0") for i in range(sections)]
    if any(name.startswith(b"/") or name.startswith(b".debug") for name in names):
        fail("the exe keeps debug sections: %s" % names)
    for path in (wine.SOURCE, wine.BUILD):
        if os.path.realpath(path).encode() in exe:
            fail("the exe holds the path %s" % path)


def main():
    conf = wine.conf()
    exe = read(conf["PROGRAM"])
    check_zip(conf, exe)
    check_msi(conf, exe)
    check_msi_again(conf)
    check_sums(conf)
    check_exe(exe)


if __name__ == "__main__":
    main()
