#!/usr/bin/env bash
# Kills the program's backup at random moments and tells, for each kill, the
# state it left the main database in and whether the program's start then
# ends it and the next backup is taken. Not run by the test suite (it is a
# search, not a check): the states it finds are made one by one, at their
# point, by TheStartEndsALockInEveryStateAKilledBackupLeaves in test_copia.cpp.
#
#   tests/tools/copias_mortas.sh [KILLS] [BUILD]    (defaults: 30, build)
#
# A state is the header's backup state read from the file before anything
# opens it (normal, locked, merging), then the engine's MON$BACKUP_STATE
# and the backup mode RDB$FILES keeps (or "limbo" when the mode's row is
# held by a transaction the kill left prepared), and whether a .delta lies
# beside the file.
set -uo pipefail
vezes="${1:-30}"
build="$(cd "${2:-build}" && pwd)"
bin="$build/bin"
modelo="$build/test-template"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
export FIREBIRD_LOCK="$trabalho/lock"
mkdir -p "$FIREBIRD_LOCK"

cabecalho() {  # the backup bits of the header's flags (byte 42)
  local f
  f=$(od -A n -t u2 -j 42 -N 2 "$1" | tr -d ' ')
  case $(((f >> 10) & 3)) in 0) echo normal ;; 1) echo travado ;; 2) echo fundindo ;; *) echo "?" ;; esac
}
isql() { isql-fb -q -user SYSDBA -password masterkey "$1" 2>&1 | tr -s ' \n' ' '; }

for i in $(seq 1 "$vezes"); do
  inst="$trabalho/inst"
  # ArqDir.txt names C:\RepPelm, which is the program folder (REPPELM_HOME)
  rm -rf "$inst" && mkdir -p "$inst/copias" && cp -r "$modelo/ArqDir.txt" "$modelo/DadosFB" "$inst/"
  d="$inst/DadosFB"
  principal="$d/QUIMBPELM_FB.FDB"
  (cd "$inst" && exec "$bin/reppelm_copia_cortada" --vezes 0 "$inst/copias" masterkey "$principal" \
    "$d/QUIMBPELMTRANS_FB.FDB" "$d/QUIMBPELMLOCAL_FB.FDB" >/dev/null 2>&1) &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pkill -9 -P "$pid" 2>/dev/null  # an nbackup it had started
  cab=$(cabecalho "$principal")
  [ -e "$principal.delta" ] && delta=delta || delta=""
  mon=$(printf 'set list on; select mon$backup_state from mon$database;\n' | isql "$principal" | grep -o 'STATE [0-9]' | cut -c7)
  modo=$(printf 'set list on; select count(*) from rdb$files where bin_and(rdb$file_flags, 64) <> 0;\n' | isql "$principal")
  case "$modo" in *limbo*) modo=limbo ;; *) modo=$(echo "$modo" | grep -o 'COUNT [0-9]' | cut -c7) ;; esac
  # the program's start, then a whole copy
  if (cd "$inst" && HOME="$inst" REPPELM_HOME="$inst" "$bin/reppelm_estacao" reserva 0 >"$trabalho/inicio" 2>&1); then
    if (cd "$inst" && "$bin/reppelm_copia_cortada" --vezes 1 "$inst/copias" masterkey "$principal" \
      "$d/QUIMBPELMTRANS_FB.FDB" "$d/QUIMBPELMLOCAL_FB.FDB" >"$trabalho/copia" 2>&1); then
      fim=ok
    else
      fim="a copia seguinte falhou: $(tr '\n' ' ' <"$trabalho/copia")"
    fi
  else
    fim="o inicio falhou: $(tr '\n' ' ' <"$trabalho/inicio")"
  fi
  echo "cabecalho=$cab mon=$mon modo=$modo $delta => $fim"
done | sort | uniq -c | sort -rn
