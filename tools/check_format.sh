#!/usr/bin/env bash
# Fails when a source file is not laid out as .clang-format says, naming where; the fix is
#   find foundation src tests bench \( -name '*.cpp' -o -name '*.h' \) | xargs clang-format -i
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
find foundation src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
