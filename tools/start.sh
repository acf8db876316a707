#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$BUILD_DIR/bin/ardeva-cli" --help
