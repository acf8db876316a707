#!/usr/bin/env bash
# Sets everything up, builds, and starts the program. Arguments go to the program, for instance
#   bash tools/start.sh --dir ~/ardeva   (a program directory of your own; its Data folder holds the tables)
set -euo pipefail
echo "Building the program and its companion in build/ (a few minutes the first time, seconds after)..."
ARDEVA_TARGETS="ardeva ardeva-cli" source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$BUILD_DIR/bin/ardeva" "$@"
