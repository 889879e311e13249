#!/usr/bin/env python3
"""The layer check on small fixture trees: what it accepts and the message of each fault."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

TABLE = """\
roots: src
src/low    skyway_low    -
src/mid    skyway_mid    src/low
src/top    skyway_top    src/mid src/low
"""


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write("tools/layers.txt", TABLE)
        self.write("src/low/base.h", "#pragma once\n")
        self.write("src/mid/mid.cpp", '#include "mid/mid.h"\n#include "low/base.h"\n#include <vector>\n')
        self.write("src/mid/mid.h", '#pragma once\n#include "base_missing_on_purpose.h"\n')
        self.write("src/top/top.cpp", '#include "mid/mid.h"\n#include "low/base.h"\n')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))

    def run_check(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_layers.main(["--root", self.root])
        return code, out.getvalue().splitlines()

    def test_a_tree_that_keeps_to_its_table_passes(self):
        code, lines = self.run_check()
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["layers: 3 folders, every include allowed"])

    def test_levels_put_each_folder_above_everything_it_may_use(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_layers.main(["--root", self.root, "--levels"])
        self.assertEqual(code, 0)
        self.assertEqual(out.getvalue().splitlines(), ["2  top", "1  mid", "0  low"])

    def test_a_forbidden_include_names_the_file_line_edge_and_what_is_allowed(self):
        self.write("src/low/base.cpp", '#include "low/base.h"\n\n#include "top/top.h"\n')
        self.write("src/top/top.h", "#pragma once\n")
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], 'src/low/base.cpp:3: src/low -> src/top is not allowed ("top/top.h"); '
                                   "src/low may include nothing outside itself")
        self.write("src/low/base.cpp", '#include "low/base.h"\n')
        self.write("src/mid/more.cpp", '#include "top/top.h"\n')
        code, lines = self.run_check()
        self.assertEqual(lines[0], 'src/mid/more.cpp:1: src/mid -> src/top is not allowed ("top/top.h"); '
                                   "src/mid may include src/low")

    def test_a_folder_with_sources_but_no_row_fails(self):
        self.write("src/extra/thing.cpp", "int x;\n")
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("src/extra: holds sources but has no row in tools/layers.txt "
                      "(add: folder, library, the folders it may include)", lines)

    def test_a_cycle_in_the_table_fails_before_any_include_is_read(self):
        self.write("tools/layers.txt", TABLE.replace("src/low    skyway_low    -", "src/low    skyway_low    src/top"))
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], "tools/layers.txt:3: the allowed edges have a cycle: src/low -> src/top -> src/mid -> src/low")

    def test_window_headers_stay_in_the_windowed_folders(self):
        self.write("tools/layers.txt", TABLE + "src/win    skyway_win    src/low\n"
                   "windowed: src/win\nwindowed-headers: SDL.h epoxy/\nheadless: src app\n")
        self.write("src/win/window.cpp", "#include <SDL.h>\n#include <epoxy/gl.h>\n")
        self.write("app/main.cpp", "#include <vector>\n#include <epoxy/gl.h>\n")
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], "app/main.cpp:2: <epoxy/gl.h> belongs to windowed runs; only src/win may include it")
        self.assertEqual(len(lines), 2, lines)

    def test_rows_that_name_unknown_folders_or_repeat_are_faults(self):
        self.write("tools/layers.txt", TABLE + "src/top    skyway_again  -\nsrc/other  skyway_low    src/nowhere\n")
        os.makedirs(os.path.join(self.root, "src/other"))
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines[:3], [
            "tools/layers.txt:5: src/top has a second row",
            "tools/layers.txt:6: library skyway_low is already built from src/low",
            "tools/layers.txt:6: src/other may include src/nowhere, which has no row",
        ])


if __name__ == "__main__":
    unittest.main()
