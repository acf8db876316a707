#!/usr/bin/env python3
"""Fails when a file of src/ includes what its layer must not.

    check_layers.py SOURCE_DIR QT_WIDGETS_INCLUDE_DIR

Every Qt module's headers sit under one include root, so <QtWidgets/QPushButton> compiles in a library
that links Qt Core alone, and src/ is the include root of every library; the compiler stops neither a
window in logic nor a subsystem reaching past the one it stands on. This check does: a logic folder
includes no widget header, in any spelling, and no window (ui/) header; every folder includes only the
foundation, itself and the subsystems it stands on. An include is resolved as the compiler does, so
"ui/x.h" next to a file, or "../admin/x.h", is caught as what it names.
"""
import os
import re
import sys

# The subsystems each one stands on, besides the foundation (base, platform, store). A window folder
# (ui/) uses its own logic, what that logic stands on, the windows of those, and the core's windows.
# src/app wires everything together and is not checked.
STANDS_ON = {
    "core": [],
    "admin": ["core"],
    "register": ["core"],
    "cashbook": ["sheets", "core"],  # the book's centralizers are spreadsheets
    "collection": ["register", "core"],
    "documents": ["collection", "register", "core"],
    "sheets": ["core"],
    "registers": ["documents", "collection", "register", "sheets", "core"],
    "sample": ["admin", "register", "core"],  # a generated commune, for the companion and the benchmarks
    "transfer": ["admin", "register", "core"],  # the agricultural register's archives, into the register
    "newyear": ["admin", "collection", "register", "sheets", "core"],  # last year's dues, backups, totals
}
FOUNDATION = ("base", "platform", "store")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def widget_headers(widgets_dir):
    """The names a widget header can be included by without its module's folder: every header of Qt
    Widgets and Qt OpenGL Widgets, and the dialogs and widgets of Qt Print Support; less the names
    that Qt Core or Qt Gui also have, which resolve there in a library without widgets."""
    root = os.path.dirname(widgets_dir)

    def names(module):
        folder = os.path.join(root, module)
        return {n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))} if os.path.isdir(folder) else set()

    printing = {n for n in names("QtPrintSupport") if re.search("dialog|widget", n, re.IGNORECASE)}
    return (names("QtWidgets") | names("QtOpenGLWidgets") | printing) - names("QtCore") - names("QtGui")


def layer(path):
    """(subsystem, is a window) of a path relative to src/."""
    parts = path.split("/")
    return parts[0], len(parts) > 2 and parts[1] == "ui"


def allowed(source, target):
    """Whether a file of the layer `source` may include a header of the layer `target`."""
    (subsystem, window), (target_subsystem, target_window) = source, target
    below = target_subsystem == subsystem or target_subsystem in STANDS_ON[subsystem]
    return below and (window or not target_window)


def layer_name(layer):
    return layer[0] + "/ui" if layer[1] else layer[0]


def main(source_dir, widgets_dir):
    src = os.path.join(source_dir, "src")
    foundation = os.path.join(source_dir, "foundation")
    widgets = widget_headers(widgets_dir)
    faults = []
    for folder, _, files in os.walk(src):
        for file_name in sorted(files):
            if not file_name.endswith((".h", ".cpp")):
                continue
            file = os.path.join(folder, file_name)
            relative = os.path.relpath(file, src)
            source = layer(relative)
            if source[0] not in STANDS_ON:
                continue
            with open(file, encoding="utf-8") as text:
                lines = text.readlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, header = match.group(1) == '"', match.group(2)
                where = f"{os.path.relpath(file, source_dir)}:{number}: {line.strip()}:"
                roots = ([folder] if quoted else []) + [src, foundation]
                found = next((os.path.join(r, header) for r in roots if os.path.isfile(os.path.join(r, header))), None)
                if found is None:  # a header of Qt, the standard library or another library
                    module, _, rest = header.rpartition("/")
                    is_widget = module in ("QtWidgets", "QtOpenGLWidgets") or (rest in widgets and module in ("", "QtPrintSupport"))
                    if is_widget and not source[1]:
                        faults.append(f"{where} {layer_name(source)} is logic, without widgets")
                    continue
                found = os.path.realpath(found)
                if os.path.commonpath([found, os.path.realpath(foundation)]) == os.path.realpath(foundation):
                    continue
                target = layer(os.path.relpath(found, os.path.realpath(src)))
                if not allowed(source, target):
                    faults.append(f"{where} {layer_name(source)} may not use {layer_name(target)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
