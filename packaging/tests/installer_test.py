#!/usr/bin/env python3
"""The installer's life under Wine, in a prefix of its own that trusts the
test CA: a silent install; Get Quotes from the installed exe; the entry in
the list of installed programs (name, version, publisher, no Modify) and
the icon registered for it; the next version over it, leaving one entry and
its exe; this version over the next, refused with the installer's message;
and a silent uninstall that leaves nothing naming the program or its
product codes.

    installer_test.py NEXT_BUILD

NEXT_BUILD is a release build of the next version (release.next_version).
Run by with_server.py, the sample server answering over HTTPS
(release_wine.py).

Wine is not Windows, and the test allows exactly what Wine does otherwise:
- it puts a per-machine install's shortcut in the user's Start menu, not
  in the all users' one (C:\\ProgramData\\...\\Start Menu\\Programs);
- after uninstall it leaves the folder C:\\windows\\Installer (which
  Windows has from the start) empty, and the Installer's own keys
  (EMPTY_INSTALLER_KEYS) empty;
- it refuses a downgrade with another status than Windows' and logs no
  message for it (the package's message is checked in packages_test.py);
- the registry values it rewrites on each start (device data, display
  settings) change whatever is installed: a value that existed before the
  install counts only if it names the program.
WinINet's own settings and cache (which any program that asks a server
leaves, in the user's Internet Settings keys and profile folders) name
neither the program nor its codes, and are left as they are.
"""

import getpass
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_wine as wine
from release_wine import step, fail, read

# The keys the Installer makes, empty, on its first install and keeps
# after the last uninstall: (hive, key) as read_registry gives them.
EMPTY_INSTALLER_KEYS = {
    ("system.reg", "software\\classes\\installer\\features"),
    ("system.reg", "software\\classes\\installer\\products"),
    ("system.reg", "software\\classes\\installer\\upgradecodes"),
    ("system.reg", "software\\microsoft\\windows\\currentversion\\installer\\upgradecodes"),
    ("system.reg", "software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\components"),
    ("system.reg", "software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\products"),
}
UNINSTALL = "software\\microsoft\\windows\\currentversion\\uninstall"
INSTALLED_EXE = os.path.join("Program Files", "Tickwell", "tickwell.exe")
# Where the shortcut goes: Windows' all-users Start menu, or (Wine) the user's.
SHORTCUTS = [os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Tickwell.lnk"),
             os.path.join("users", getpass.getuser(), "AppData", "Roaming", "Microsoft", "Windows",
                          "Start Menu", "Programs", "Tickwell.lnk")]


def packed(guid):
    """A GUID as the Installer's keys name it: each of the first three
    groups reversed, each byte of the last two with its digits swapped."""
    hex = guid.strip("{}").replace("-", "").upper()
    return hex[7::-1] + hex[11:7:-1] + hex[15:11:-1] + "".join(hex[i + 1] + hex[i] for i in range(16, 32, 2))


def names_of(conf):
    """The texts that name the program or one of its codes, lower-cased."""
    texts = {"tickwell", conf["UPGRADE_CODE"].lower(), packed(conf["UPGRADE_CODE"]).lower()}
    for code in conf["PRODUCT_CODES"]:
        texts |= {code.strip("{}").lower(), packed(code).lower()}
    return texts


def naming(text, names):
    text = text.lower()
    return any(name in text for name in names)


def msiexec(prefix, log, *args):
    """msiexec ARGS, silent, logging to LOG; returns its status."""
    return prefix.run(prefix.system_program("msiexec.exe"), *args, "/qn", "/l*", wine.wine_path(log),
                      check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def entries(registry):
    """The Uninstall entries named Tickwell: {key: values}."""
    return {key[1]: values for key, values in registry.items()
            if key[1].startswith(UNINSTALL + "\\") and values.get("displayname") == '"Tickwell"'}


def check_installed(prefix, conf, exe):
    """One entry, this version's, and exe as the installed program."""
    registry = prefix.registry()
    found = entries(registry)
    key = UNINSTALL + "\\{%s}" % conf["PRODUCT_CODE"].lower()
    if list(found) != [key]:
        fail("the installed programs named Tickwell are %s, not the one %s" % (sorted(found), key))
    values = found[key]
    want = {"displayversion": '"%s"' % conf["VERSION"], "publisher": '"%s"' % conf["PUBLISHER"],
            "nomodify": "dword:00000001"}
    for name, data in want.items():
        if values.get(name) != data:
            fail("the entry's %s is %s, not %s" % (name, values.get(name), data))
    if read(os.path.join(prefix.drive_c, INSTALLED_EXE)) != read(exe):
        fail("C:\\%s is not the build's %s" % (INSTALLED_EXE, exe))
    return registry


def check_icon(prefix, conf, registry):
    """The product's icon (ARPPRODUCTICON), where the Installer keeps it."""
    key = ("system.reg", "software\\classes\\installer\\products\\" + packed(conf["PRODUCT_CODE"]).lower())
    icon = registry.get(key, {}).get("producticon", "")
    want = '"C:\\\\windows\\\\Installer\\\\{%s}\\\\tickwell.ico"' % conf["PRODUCT_CODE"]
    if icon.lower() != want.lower():
        fail("the product's icon is %s, not %s" % (icon or "not registered", want))
    kept = os.path.join(prefix.drive_c, "windows", "Installer", "{%s}" % conf["PRODUCT_CODE"], "tickwell.ico")
    if not os.path.exists(kept) or read(kept) != read(conf["ICON"]):
        fail("the Installer's copy of the icon, %s, is not window/tickwell.ico" % kept)


def main():
    next_build = sys.argv[1]
    this = wine.conf()
    upcoming = wine.conf(next_build)
    this["PRODUCT_CODES"] = upcoming["PRODUCT_CODES"] = [this["PRODUCT_CODE"], upcoming["PRODUCT_CODE"]]
    names = names_of(this)
    msi = os.path.join(this["PACKAGES"], this["NAME"] + ".msi")
    next_msi = os.path.join(upcoming["PACKAGES"], upcoming["NAME"] + ".msi")
    logs = tempfile.mkdtemp(prefix="installer-", dir=wine.BUILD)

    step("a prefix of the test's own, trusting the test CA")
    prefix = wine.Prefix(os.path.join(wine.BUILD, "wineprefix-installer"))
    prefix.trust_test_ca()
    files_before = prefix.files()
    registry_before = prefix.registry()

    step("silent install of %s" % os.path.basename(msi))
    status = msiexec(prefix, os.path.join(logs, "install.log"), "/i", wine.wine_path(msi))
    if status != 0:
        fail("msiexec /i ended with %d (its log: %s)" % (status, logs))
    registry = check_installed(prefix, this, this["PROGRAM"])
    shortcuts = [path for path in SHORTCUTS if os.path.exists(os.path.join(prefix.drive_c, path))]
    if len(shortcuts) != 1:
        fail("the Start menu shortcuts are %s, not one of %s" % (shortcuts, SHORTCUTS))
    print("the shortcut: C:\\" + shortcuts[0].replace("/", "\\"))

    step("the entry in the installed programs, and its icon")
    check_icon(prefix, this, registry)

    step("Get Quotes from the installed program")
    wine.check_quotes(prefix, os.path.join(prefix.drive_c, INSTALLED_EXE))

    step("the next version, %s, over it" % upcoming["VERSION"])
    status = msiexec(prefix, os.path.join(logs, "upgrade.log"), "/i", wine.wine_path(next_msi))
    if status != 0:
        fail("msiexec /i of the next version ended with %d (its log: %s)" % (status, logs))
    check_installed(prefix, upcoming, upcoming["PROGRAM"])

    step("this version over the next: refused")
    refusal = os.path.join(logs, "downgrade.log")
    status = msiexec(prefix, refusal, "/i", wine.wine_path(msi))
    if status == 0:
        fail("msiexec installed %s over %s" % (this["VERSION"], upcoming["VERSION"]))
    # Wine's msiexec, silent, logs neither the launch condition's message
    # nor its name, and ends with 67 (Windows: 1603 and the message); the
    # message itself is the package's (packages_test.py reads it there).
    said = read(refusal).decode("latin-1")
    if "WIX_DOWNGRADE_DETECTED = {%s}" % upcoming["PRODUCT_CODE"] not in said:
        fail("msiexec refused (status %d), but not for the newer version installed (its log: %s)"
             % (status, refusal))
    check_installed(prefix, upcoming, upcoming["PROGRAM"])

    step("silent uninstall")
    status = msiexec(prefix, os.path.join(logs, "uninstall.log"), "/x", "{%s}" % upcoming["PRODUCT_CODE"])
    if status != 0:
        fail("msiexec /x ended with %d (its log: %s)" % (status, logs))
    left = leftovers(prefix, files_before, registry_before, names)
    if left:
        fail("after uninstall, left:\n  " + "\n  ".join(left))
    shutil.rmtree(logs)
    print("installed, upgraded, refused the downgrade and uninstalled cleanly")


def leftovers(prefix, files_before, registry_before, names):
    """What the uninstall left that Windows would not have."""
    left = []
    for path in sorted(prefix.files() - files_before):
        if path == os.path.join("windows", "Installer") and not os.listdir(os.path.join(prefix.drive_c, path)):
            continue
        if naming(path, names) or path.startswith(os.path.join("windows", "Installer")):
            left.append("C:\\" + path.replace("/", "\\"))
    registry = prefix.registry()
    for key, values in sorted(registry.items()):
        if key not in registry_before:
            if key in EMPTY_INSTALLER_KEYS and not values:
                continue
            if naming(key[1], names) or any(naming(n + d, names) for n, d in values.items()) or \
               "\\installer\\" in key[1]:
                left.append("%s [%s] %s" % (key[0], key[1], values))
                continue
        for name, data in values.items():
            if naming(name, names) or naming(data, names):
                left.append("%s [%s] %s=%s" % (key[0], key[1], name, data))
    return left


if __name__ == "__main__":
    main()
