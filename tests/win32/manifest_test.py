#!/usr/bin/env python3
"""The application manifest as Windows finds it: resource type 24, name 1, in the built executable (read
back with wrestool), well-formed XML, with the settings Windows reads from it as the program starts."""
import subprocess
import sys
import xml.etree.ElementTree as ET

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPAT = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, file=sys.stderr)
    if not condition:
        failures.append(what)


def main(exe):
    listing = subprocess.run(["wrestool", "-l", "--type=24", exe], capture_output=True, text=True, check=True).stdout
    check(listing.count("--type=24") == 1 and "--name=1 " in listing,
          f"one manifest resource (type 24), named 1: {listing.strip()!r}")
    raw = subprocess.run(["wrestool", "-x", "--raw", "--type=24", "--name=1", exe], capture_output=True,
                         check=True).stdout
    try:
        root = ET.fromstring(raw)
    except ET.ParseError as error:
        check(False, f"the manifest is well-formed XML ({error})")
        return
    check(root.tag == f"{{{ASM_V1}}}assembly" and root.get("manifestVersion") == "1.0", "an asm.v1 assembly")

    controls = [identity for identity in root.iter(f"{{{ASM_V1}}}assemblyIdentity")
                if identity.get("name") == "Microsoft.Windows.Common-Controls"]
    check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0"
          and controls[0].get("publicKeyToken") == "6595b64144ccf1df",
          "a dependency on Common Controls 6.0.0.0")

    settings = root.find(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
    check(settings is not None, "windowsSettings under an asm.v3 application")
    if settings is not None:
        aware = settings.findtext(f"{{{SETTINGS_2005}}}dpiAware", "").strip().lower()
        check(aware == "true", f"dpiAware true, system-aware where dpiAwareness is unknown ({aware!r})")
        awareness = [value.strip().lower()
                     for value in settings.findtext(f"{{{SETTINGS_2016}}}dpiAwareness", "").split(",")]
        check(awareness[:1] == ["permonitorv2"] and "permonitor" not in awareness,
              f"dpiAwareness PerMonitorV2 first, with no per-monitor v1 ({awareness})")
    check(not any(element.tag.endswith("}activeCodePage") for element in root.iter()),
          "no activeCodePage: the program's text stays in the ANSI code page")

    found = {os.get("Id").lower() for os in root.iter(f"{{{COMPAT}}}supportedOS")}
    for guid, name in SUPPORTED_OS.items():
        check(guid in found, f"supportedOS {name}")

    levels = [level.get("level") for level in root.iter() if level.tag.endswith("}requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"requestedExecutionLevel asInvoker ({levels})")


if __name__ == "__main__":
    main(sys.argv[1])
    if failures:
        sys.exit(f"{len(failures)} manifest check(s) failed")
