#!/bin/sh
# The layer check on small trees: each case is one file with one include, and whether the
# check lets it stand.
# Usage: check_layers_test.sh <check-layers script> <scratch folder>
set -u
check="$1"
scratch="$2"
failed=0

# file | included header | expected exit code of the check
cases='
puzzle/Up.h|shell/Scene.h|1
puzzle/editor/Up.cpp|shell/Scene.h|1
framework/Up.cpp|shell/Scene.h|1
framework/Up.h|puzzle/board/Board.h|1
puzzle/board/Up.h|puzzle/editor/Block.h|1
puzzle/Up.h|framework/VTPool.h|1
shell/Up.cpp|gameplay/Tavlor.h|1
online/Up.cpp|automation/Server.h|1
engine/core/Up.h|puzzle/Point.h|1
puzzle/editor/Down.h|puzzle/board/BlockEvent.h|0
puzzle/board/Down.h|framework/VTPool.h|0
shell/Down.cpp|puzzle/editor/EditorSceneHandler.h|0
gameplay/Down.cpp|shell/Scene.h|0
puzzle/Down.h|puzzle/Data/Root.h|0
automation/Down.cpp|ads/AdBridge.h|0
'
echo "$cases" | while IFS='|' read -r file header expected; do
    [ -n "$file" ] || continue
    rm -rf "$scratch"
    mkdir -p "$scratch/$(dirname "$file")"
    printf '#include "%s"\n' "$header" > "$scratch/$file"
    bash "$check" "$scratch" > /dev/null 2>&1
    got=$?
    if [ "$got" -ne "$expected" ]; then
        echo "FAIL: $file including $header: exit $got, expected $expected"
        exit 1
    fi
done || failed=1
rm -rf "$scratch"
exit $failed
