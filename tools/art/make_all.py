"""Remakes every picture, effect and sound of the game under Resources/Quorlin, and the
program's icons under packaging/icons:
/usr/bin/python3 tools/art/make_all.py (or `make art`). Sizes and palette: docs/art.md."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import app_icon  # noqa: E402
import effects  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402


def main():
    pictures.main()
    print("pictures: done")
    app_icon.main()
    effects.main()
    sounds.main()


if __name__ == "__main__":
    main()
