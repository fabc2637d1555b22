#!/usr/bin/env bash
# Regenerates every model under assets/models/ from the generators under tools/models/, running
# Blender in the background; installs Blender (Debian's blender, with python3-numpy for its glTF
# exporter) first when it is missing. Only for editing the art: building and testing the game
# never need Blender, since the .glb files are committed.
#   tools/regenerate_models.sh [--out DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/models
if [[ "${1:-}" == "--out" ]]; then out="$2"; fi
mkdir -p "$out"

if ! dpkg-query -W -f='${Status}' blender python3-numpy 2>/dev/null | grep -q "ok installed.*ok installed"; then
  run_as_root=()
  [[ "$(id -u)" == 0 ]] || run_as_root=(sudo -n)
  "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y blender python3-numpy
fi

for generator in tools/models/vehicles.py tools/models/implements.py tools/models/world.py \
  tools/models/people.py; do
  blender --background --factory-startup --python-exit-code 1 --python "$generator" \
    -- --out "$out" | grep -E '^model ' || { echo "$generator failed" >&2; exit 1; }
done
