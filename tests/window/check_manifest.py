#!/usr/bin/env python3
"""Checks the application manifest's text: check_manifest.py FILE.

Windows will not start an exe whose manifest it cannot parse, and ignores
what it does not know where it expects something else; Wine starts the exe
either way.  So the text itself is checked here: that it is well-formed
XML, and that each setting the program relies on sits in the element and
namespace where Windows looks for it.  Exits 0 when it holds, else prints
what is wrong and exits 1.
"""

import sys
import xml.etree.ElementTree as ElementTree

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"

COMMON_CONTROLS_6 = {
    "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
    "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*",
}
# Vista, 7, 8, 8.1 and 10 (which stands for 11 too).
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


def placed(root, steps, value):
    """value(element) for every element at the path of steps (tags with
    their namespaces), or None when the path's last element also occurs
    anywhere else."""
    at_path = root.findall("/".join(steps))
    if len(at_path) != len(list(root.iter(steps[-1]))):
        return None
    return [value(element) for element in at_path]


def problems(root):
    """What is wrong with the parsed manifest, as a list of texts."""
    found = []
    if root.tag != ASM_V1 + "assembly" or root.get("manifestVersion") != "1.0":
        found.append("the root is not an asm.v1 assembly of manifestVersion 1.0")
    if root.find(ASM_V1 + "assemblyIdentity") is not None:
        found.append("the program names an assembly identity of its own")
    dependencies = [identity.attrib for identity in
                    root.findall(ASM_V1 + "dependency/" + ASM_V1 + "dependentAssembly/" + ASM_V1 + "assemblyIdentity")]
    if dependencies != [COMMON_CONTROLS_6]:
        found.append("the one dependency is not Common Controls 6: %r" % dependencies)
    trust = [ASM_V3 + tag for tag in ("trustInfo", "security", "requestedPrivileges", "requestedExecutionLevel")]
    if placed(root, trust, lambda e: e.attrib) != [{"level": "asInvoker", "uiAccess": "false"}]:
        found.append("the execution level is not asInvoker, once, in trustInfo")
    ids = [system.get("Id") for system in root.findall(COMPATIBILITY + "compatibility/" + COMPATIBILITY + "application/"
                                               + COMPATIBILITY + "supportedOS")]
    if sorted(ids) != sorted(SUPPORTED_OS):
        found.append("the supported systems are not Vista to 10: %r" % ids)
    settings = [ASM_V3 + "application", ASM_V3 + "windowsSettings", SETTINGS_2005 + "dpiAware"]
    if placed(root, settings, lambda e: e.text) != ["true"]:
        found.append("dpiAware is not true, once, in application/windowsSettings, in its 2005 namespace")
    for element in root.iter():
        if element.tag.endswith("}dpiAwareness") or element.tag.endswith("}activeCodePage"):
            found.append("it sets %s, which it should leave to Windows" % element.tag)
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_manifest.py FILE")
    try:
        root = ElementTree.parse(sys.argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        sys.exit("%s: not well-formed XML: %s" % (sys.argv[1], error))
    found = problems(root)
    for problem in found:
        print("%s: %s" % (sys.argv[1], problem))
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
