#!/usr/bin/env python3
"""Fills the binary values of a stored form description from files.

usage: embed_form.py TEMPLATE OUTPUT

A value written as  #{ @path }  in the template becomes the bytes of that file
(relative to the template's folder), in the description's hex form. The build
uses it to put the packed skin and the wizard picture into the main form.
"""
import pathlib
import re
import sys

PLACEHOLDER = re.compile(r"^([ \t]*)(\w+ = )#\{ @(\S+) \}", re.M)


def hex_block(data: bytes, indent: str) -> str:
    rows = "".join(f"{indent}  {data[i:i + 32].hex()}\n" for i in range(0, len(data), 32))
    return "#{\n" + rows + indent + "}"


def main() -> int:
    template, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

    def fill(m: re.Match) -> str:
        indent, prefix, name = m.groups()
        return indent + prefix + hex_block((template.parent / name).read_bytes(), indent)

    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(PLACEHOLDER.sub(fill, template.read_text(encoding="utf-8")), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
