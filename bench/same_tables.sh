#!/usr/bin/env bash
# Checks that two builds of ardeva-cli write the same tables, byte for byte: on a sample commune
# each runs two assessments, a page edit, a change of rates and two more assessments.
#   bench/same_tables.sh OLD_CLI NEW_CLI [HOUSEHOLDS]
set -euo pipefail
old=$1 new=$2 households=${3:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  local cli=$1 dir=$2
  "$cli" demo "$dir" --households "$households" >/dev/null
  "$cli" assess "$dir" >/dev/null 2>&1
  "$cli" assess "$dir" >/dev/null 2>&1
  "$cli" sql "$dir" "UPDATE Pag5 SET AUTO1 = AUTO1 + 1, AUTO2 = AUTO2 + 2 WHERE IDGOS IN (2, 3, 5)" >/dev/null
  "$cli" sql "$dir" "UPDATE Pag8 SET LIN1 = LIN1 + 10, LIN5 = LIN5 + 7 WHERE IDGOS IN (1, 4)" >/dev/null
  "$cli" sql "$dir" "UPDATE Ini SET VALOARE = CAST(VALOARE AS INTEGER) + 3 WHERE NUME LIKE 'EC%Z_'" >/dev/null
  "$cli" assess "$dir" >/dev/null 2>&1
  "$cli" assess "$dir" >/dev/null 2>&1
}

run "$old" "$work/old"
run "$new" "$work/new"
status=0
for file in "$work/old"/*; do
  name=$(basename "$file")
  case "$name" in *.dbf | *.DBF | Ardeva.ini) ;; *) continue ;; esac
  if ! cmp -s "$file" "$work/new/$name"; then
    echo "differs: $name"
    status=1
  fi
done
[ $status -eq 0 ] && echo "same tables: $(ls "$work/old" | grep -ci '\.dbf$') files, $households households"
exit $status
