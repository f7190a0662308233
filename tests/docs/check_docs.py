#!/usr/bin/env python3
"""Checks the documentation against the tree: every relative link in README.md and docs/ resolves,
every picture the guide shows exists and every picture in its folder is shown somewhere.

    check_docs.py SOURCE_DIR
"""
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def markdown_files(root):
    yield os.path.join(root, "README.md")
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def main(root):
    faults = []
    shown = set()
    for page in markdown_files(root):
        text = open(page, encoding="utf-8").read()
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(page), target.split("#", 1)[0]))
            if target.endswith(".png"):
                shown.add(path)
            if not os.path.exists(path):
                faults.append(f"{os.path.relpath(page, root)}: {target} does not exist")
    pictures = os.path.join(root, "docs", "guide", "pictures")
    for name in sorted(os.listdir(pictures)) if os.path.isdir(pictures) else []:
        path = os.path.normpath(os.path.join(pictures, name))
        if path not in shown:
            faults.append(f"docs/guide/pictures/{name} is shown by no page")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
