#!/usr/bin/env bash
# Draws docs/layers.png, the project's libraries and what each links, from CMake's own graph.
# Needs Graphviz's dot (tools/install-deps.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build"
cat >"$work/build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS OFF)
set(GRAPHVIZ_INTERFACE_LIBS ON)
set(GRAPHVIZ_GENERATE_PER_TARGET OFF)
set(GRAPHVIZ_GENERATE_DEPENDERS OFF)
set(GRAPHVIZ_IGNORE_TARGETS "Tests" "Bench" ".*Tests$" ".*Bench$" "TestSupport" "GameTestSupport")
OPTIONS
cmake -S "$root" -B "$work/build" -DMAHJONG_TESTS=OFF -DMAHJONG_BENCH=OFF --graphviz="$work/layers.dot" >/dev/null
# CMake's legend of target kinds says nothing about layers; an arrow reads "links".
sed '/^subgraph clusterLegend {/,/^}/d' "$work/layers.dot" |
  dot -Tpng -Gdpi=96 -Nfontname=DejaVuSans -Glabel="an arrow: links (dotted: privately)" -o "$root/docs/layers.png"
echo "wrote docs/layers.png"
