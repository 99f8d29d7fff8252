#!/usr/bin/env bash
# Fails, naming the lines, when a source includes a header of a higher layer:
#   Platform   may include Platform/ only;
#   BaseCode   may include BaseCode/ and Platform/;
#   the rules and the engines (Classes/Game/Logic but the controller) may include
#              Classes/Game/Logic/ and BaseCode/Utils/ (standard library only), and the
#              engines no other engine's folder.
# The build runs it (target quorlin_layer_check), so a wrong include does not build.
set -u
cd "$(dirname "$0")/.."
status=0
report() { # pattern-of-allowed, files...
  local allowed=$1; shift
  local hits
  hits=$(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" 2>/dev/null |
    grep -v -E "#[[:space:]]*include[[:space:]]*\"($allowed)")
  if [ -n "$hits" ]; then
    echo "$hits" | sed 's/^/quorlin: include of a higher layer: /' >&2
    status=1
  fi
}
mapfile -t platform < <(find Platform -name '*.cpp' -o -name '*.h')
report 'Platform/' "${platform[@]}"
mapfile -t basecode < <(find BaseCode -name '*.cpp' -o -name '*.h')
report 'BaseCode/|Platform/' "${basecode[@]}"
mapfile -t rules < <(find Classes/Game/Logic -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) ! -name 'LogicGame*')
report 'Classes/Game/Logic/[A-Za-z]+\.h|BaseCode/Utils/' "${rules[@]}"
report 'Classes/Game/Logic/AI/(AIEngineLib|PieceSquareTables|PositionEvaluator)\.h|Classes/Game/Logic/[A-Za-z]+\.h|BaseCode/Utils/' Classes/Game/Logic/AI/*.h
for engine in Crane Kite Tern; do
  mapfile -t files < <(find "Classes/Game/Logic/AI/AI_$engine" -name '*.cpp' -o -name '*.h')
  report "Classes/Game/Logic/AI/AI_$engine/|Classes/Game/Logic/AI/(AIEngineLib|PieceSquareTables|PositionEvaluator)\\.h|Classes/Game/Logic/[A-Za-z]+\\.h|BaseCode/Utils/" "${files[@]}"
done
[ $status -eq 0 ] && echo "layer check: every include stays in its layer or below"
exit $status
