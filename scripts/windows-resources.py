#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the resources of Windows binaries back and holds them against what
they must be.

    windows-resources.py VERSION COPYRIGHT KIND:FILE:DESCRIPTION...

KIND is "program" (validador.exe, validador.com: the application manifest,
exactly, and a version whose original and internal name are the file's own)
or "installer" (the installer and its uninstaller: a version resource that
names the installer's file).
Prints one line per file; exits with 1 at the first difference."""

import os
import sys
import xml.etree.ElementTree as ET

import pefile

RT_MANIFEST = 24
RT_VERSION = 16
PT_BR = 0x0416
PT_BR_UNICODE = "041604b0"
PT_BR_WINDOWS_1252 = "041604e4"
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def element(tag, attributes=None, children=(), text=""):
    return (tag, tuple(sorted((attributes or {}).items())), text, tuple(children))


def canonical(node):
    """The element as a comparable tree: its qualified tag, its attributes,
    its text and its children, comments and blank text dropped."""
    children = [canonical(child) for child in node if isinstance(child.tag, str)]
    return element(node.tag, dict(node.attrib), children, (node.text or "").strip())


def expected_manifest(version, name):
    identity = {
        "type": "win32",
        "name": "br.validador.Validador.Console" if name.endswith(".com") else "br.validador.Validador",
        "version": version,
        "processorArchitecture": "amd64",
    }
    common_controls = {
        "type": "win32",
        "name": "Microsoft.Windows.Common-Controls",
        "version": "6.0.0.0",
        "processorArchitecture": "amd64",
        "publicKeyToken": "6595b64144ccf1df",
        "language": "*",
    }
    v1 = lambda tag: "{%s}%s" % (ASM_V1, tag)
    v3 = lambda tag: "{%s}%s" % (ASM_V3, tag)
    compat = lambda tag: "{%s}%s" % (COMPATIBILITY, tag)
    return element(v1("assembly"), {"manifestVersion": "1.0"}, [
        element(v1("assemblyIdentity"), identity),
        element(v3("trustInfo"), {}, [
            element(v3("security"), {}, [
                element(v3("requestedPrivileges"), {}, [
                    element(v3("requestedExecutionLevel"),
                            {"level": "asInvoker", "uiAccess": "false"}),
                ]),
            ]),
        ]),
        element(v1("dependency"), {}, [
            element(v1("dependentAssembly"), {}, [
                element(v1("assemblyIdentity"), common_controls),
            ]),
        ]),
        element(compat("compatibility"), {}, [
            element(compat("application"), {}, [
                element(compat("supportedOS"), {"Id": WINDOWS_10_AND_11}),
            ]),
        ]),
        element(v3("application"), {}, [
            element(v3("windowsSettings"), {}, [
                element("{%s}longPathAware" % SETTINGS_2016, {}, [], "true"),
            ]),
        ]),
    ])


def manifests(pe):
    found = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != RT_MANIFEST:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append((name.id, pe.get_data(data.OffsetToData, data.Size)))
    return found


def resource_languages(pe, kind_id):
    """The language of each resource of the kind, as the resource
    directory tags it."""
    found = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == kind_id:
            for name in kind.directory.entries:
                found.extend(language.id for language in name.directory.entries)
    return found


def version_strings(pe):
    tables = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                tables[table.LangID.decode().lower()] = {
                    key.decode(): value.decode() for key, value in table.entries.items()
                }
    return tables


def fixed_version(pe):
    fixed = pe.VS_FIXEDFILEINFO[0]
    return "%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                            fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)


def fail(path, message):
    print("%s: %s" % (path, message), file=sys.stderr)
    sys.exit(1)


def check(kind, path, description, version, copyright_line):
    pe = pefile.PE(path)
    version4 = version + ".0"
    name = os.path.basename(path)

    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        fail(path, "no version resource")
    if fixed_version(pe) != version4:
        fail(path, "file version %s, not %s" % (fixed_version(pe), version4))
    languages = resource_languages(pe, RT_VERSION)
    if languages != [PT_BR]:
        fail(path, "version resource tagged %s, not 0x0416" % ["0x%04x" % l for l in languages])
    tables = version_strings(pe)
    # NSIS writes its strings in the installer's code page, Windows-1252
    # for Portuguese; the program's are Unicode.
    blocks = [PT_BR_UNICODE] if kind == "program" else [PT_BR_UNICODE, PT_BR_WINDOWS_1252]
    if len(tables) != 1 or list(tables)[0] not in blocks:
        fail(path, "string tables %s, not one of %s" % (sorted(tables), blocks))
    strings = next(iter(tables.values()))
    expected = {
        "CompanyName": "The Validador developers",
        "FileDescription": description,
        "FileVersion": version,
        "LegalCopyright": copyright_line,
        "ProductName": "Validador",
        "ProductVersion": version,
    }
    if kind == "program":
        expected["InternalName"] = name
        expected["OriginalFilename"] = name
    else:
        # The uninstaller carries the installer's resource, and its name.
        installer_name = "validador-%s-win64.exe" % version
        expected["InternalName"] = installer_name
        expected["OriginalFilename"] = installer_name
    if strings != expected:
        fail(path, "version strings %r, not %r" % (strings, expected))

    if kind == "program":
        found = manifests(pe)
        if [resource_id for resource_id, _ in found] != [1]:
            fail(path, "manifests %r, not one with the id 1" % [i for i, _ in found])
        tree = canonical(ET.fromstring(found[0][1]))
        if tree != expected_manifest(version4, name):
            fail(path, "manifest differs:\n%s" % found[0][1].decode("utf-8", "replace"))
    print("%s: %s %s, \"%s\"%s" % (path, kind, version4, description,
                                    ", manifest as it must be" if kind == "program" else ""))


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    version, copyright_line = sys.argv[1], sys.argv[2]
    for argument in sys.argv[3:]:
        kind, path, description = argument.split(":", 2)
        if kind not in ("program", "installer"):
            print("unknown kind: " + kind, file=sys.stderr)
            return 2
        check(kind, path, description, version, copyright_line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
