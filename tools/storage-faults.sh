#!/usr/bin/env bash
# Black-box runs of the terminal's own storage, against the demo back-office, each on a data folder
# it prepares itself (a signed-in outlet with orders waiting in the outbox), the terminal started
# offscreen as a user starts it:
#   damaged   16 bytes overwritten in the order table's root page, then in a page of waiting
#             orders, then the file cut to half: what the terminal says, what it posts, whether the
#             file is kept as it was and the waiting orders copied out;
#   locked    the file locked by another program at start-up, then released;
#   full      the data folder's disk (a small tmpfs) full while the terminal uploads, then room again;
#   kill      300 waiting orders uploaded through five kill -9s.
# The upload runs every 180 s from the home screen's start, so the runs that upload wait for it:
# the whole script takes about 25 minutes.
# Usage: tools/storage-faults.sh [build folder] [run ...]   (default: build, every run)
# Needs a built terminal and demo back-office (scripts/build), python3 and sha256sum.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(damaged locked full kill)
[ -x "$build/tavikorn" ] && [ -x "$build/tools/demo-backoffice" ] || { echo "build the terminal and the demo back-office first"; exit 1; }

work=$(mktemp -d /tmp/tavikorn-storage-faults.XXXXXX)
pids=()
mounted=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM
say() { printf '%s\n' "$*"; }

# A fresh world: $w/data/tavikorn (the data folder), $w/bo (the back-office's state).
new_world() {
  w="$work/$1"
  mkdir -p "$w/data/tavikorn" "$w/bo"
  "$build/tools/demo-backoffice" --port 0 --port-file "$w/port" --state "$w/bo" >"$w/backoffice.log" 2>&1 &
  bo_pid=$!
  pids+=("$bo_pid")
  for _ in $(seq 1 100); do [ -s "$w/port" ] && break; sleep 0.05; done
  printf '[backoffice]\nbase_url=http://127.0.0.1:%s/\n' "$(cat "$w/port")" >"$w/data/tavikorn/installation.ini"
  db="$w/data/tavikorn/Dbrestaurant"
  runs_started=0
}

# Starts the terminal; its output goes to $w/terminal-N.log. Extra words run before it (a limit).
start_terminal() {
  runs_started=$((runs_started + 1))
  log="$w/terminal-$runs_started.log"
  (
    export XDG_DATA_HOME="$w/data" QT_QPA_PLATFORM=offscreen
    eval "${1:-true}"
    exec "$build/tavikorn"
  ) >"$log" 2>&1 &
  term_pid=$!
  pids+=("$term_pid")
}
stop_terminal() { kill "-${1:-TERM}" "$term_pid" 2>/dev/null || true; wait "$term_pid" 2>/dev/null || true; }
wait_for() { # text, seconds: true once the current log holds it
  for _ in $(seq 1 $(($2 * 10))); do grep -q -- "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# The file made by the terminal itself, then a signed-in outlet and its orders stored into it.
seed() { # waiting orders, sent orders
  start_terminal
  for _ in $(seq 1 100); do [ -s "$db" ] && break; sleep 0.1; done
  sleep 1
  stop_terminal
  python3 - "$db" "$1" "$2" <<'PY'
import json, sqlite3, sys
path, waiting, sent = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
db = sqlite3.connect(path)
for k, v in {"brand_id": "7", "rest_id": "21", "rest_uniq_id": "R21", "iswaiter": "true", "waiterid": "5",
             "type": "1", "selview": "takeaway"}.items():
    db.execute("INSERT OR REPLACE INTO tblsavepref(sp_key, sp_val) VALUES (?, ?)", (k, v))
for i in range(1, waiting + sent + 1):
    order = {"order_no": "BB%04d" % i, "restaurant_id": "21", "order_type": "takeaway", "grand_total": "100",
             "order_comment": "x" * 900}
    db.execute("INSERT INTO tblorder(orderdata, issend, ordertime, user_id) VALUES (?, ?, ?, ?)",
               (json.dumps(order), "no" if i <= waiting else "yes", "2026-12-15 10:00:00", "5"))
db.commit()
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()
PY
}

received() { python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "$w/bo/orders.json" 2>/dev/null || echo 0; }
posts() { cat "$w"/terminal-*.log | grep -c 'take_away_order_add' || true; }
waiting_left() { python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM tblorder WHERE issend IS NOT ?", ("yes",)).fetchone()[0])' "$db"; }

# Damage in the closed file, found from its own b-tree.
damage() { # root | page | truncate
  python3 - "$db" "$1" <<'PY'
import sqlite3, struct, sys
path, kind = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
size = struct.unpack(">H", data[16:18])[0]
root = sqlite3.connect(path).execute("SELECT rootpage FROM sqlite_master WHERE name = 'tblorder'").fetchone()[0]
def first_child(page):
    start = (page - 1) * size
    cell = struct.unpack(">H", data[start + 12:start + 14])[0]
    return struct.unpack(">I", data[start + cell:start + cell + 4])[0]
with open(path, "r+b") as f:
    if kind == "truncate":
        f.truncate(len(data) // 2)
    else:
        page = root if kind == "root" else first_child(root)
        f.seek((page - 1) * size + 8)
        f.write(b"\xff" * 16)
PY
}

run_damaged() {
  for kind in root page truncate; do
    new_world "damaged-$kind"
    seed 20 280
    damage "$kind"
    before=$(sha256sum "$db" | cut -d' ' -f1)
    start_terminal
    t0=$(date +%s.%N)
    if wait_for "local database damaged:" 20; then
      said=$(python3 -c "print(round($(date +%s.%N) - $t0, 2))")
    else
      said="never"
    fi
    sleep 5 # time for an upload, were the terminal to go on
    stop_terminal KILL
    after=$(sha256sum "$db" | cut -d' ' -f1)
    copy=$(ls "$w/data/tavikorn"/Dbrestaurant-waiting-orders-* 2>/dev/null | head -1 || true)
    copied=0
    [ -n "$copy" ] && copied=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["counter_orders"]))' "$copy")
    home=$(grep -c -- '---Start service---' "$log" || true)
    say "damaged ($kind): message after ${said}s; home screen reached: $home; posts: $(posts); orders on the service: $(received)"
    say "  file kept as it was: $([ "$before" = "$after" ] && echo yes || echo NO); waiting orders copied out: $copied of 20 (file: ${copy:-none})"
    say "  $(grep -o 'waiting orders copied: .*' "$log" | head -1)"
  done
}

run_locked() {
  new_world locked
  seed 20 0
  python3 - "$db" "$w/locked" <<'PY' &
import os, sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA locking_mode=EXCLUSIVE")
db.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(3600)
PY
  lock_pid=$!
  pids+=("$lock_pid")
  for _ in $(seq 1 50); do [ -e "$w/locked" ] && break; sleep 0.1; done
  start_terminal
  wait_for "database not open, trying again" 20 && retried=yes || retried=no
  sleep 4
  damaged=$(grep -c "local database damaged" "$log" || true)
  posted_locked=$(posts)
  kill -9 "$lock_pid"; wait "$lock_pid" 2>/dev/null || true
  t0=$(date +%s.%N)
  wait_for '---Start service---' 30 && home=$(python3 -c "print(round($(date +%s.%N) - $t0, 2))") || home=never
  for _ in $(seq 1 2100); do [ "$(received)" -ge 20 ] && break; sleep 0.1; done
  stop_terminal
  say "locked: retried with the open error: $retried; called damaged: $damaged; posts while locked: $posted_locked"
  say "  after the release: home screen after ${home}s; orders on the service: $(received) of 20; posts: $(posts); waiting left: $(waiting_left)"
}

run_full() {
  new_world full
  # The data folder on a small disk of its own (needs the right to mount a tmpfs).
  if ! mount -t tmpfs -o size=8m tmpfs "$w/data/tavikorn" 2>/dev/null; then
    say "full disk: skipped (no tmpfs could be mounted here)"
    return
  fi
  mounted+=("$w/data/tavikorn")
  printf '[backoffice]\nbase_url=http://127.0.0.1:%s/\n' "$(cat "$w/port")" >"$w/data/tavikorn/installation.ini"
  seed 20 0
  start_terminal
  wait_for '---Start service---' 30 || true
  # Full from here on, before the upload's first step (180 s after the home screen opened).
  dd if=/dev/zero of="$w/data/tavikorn/filler" bs=64k 2>/dev/null || true
  sleep 190
  posted_full=$(posts)
  on_service_full=$(received)
  left_full=$(waiting_left)
  rm -f "$w/data/tavikorn/filler"
  for _ in $(seq 1 2100); do [ "$(received)" -ge 20 ] && break; sleep 0.1; done
  sleep 1
  stop_terminal
  say "full disk: posts while full: $posted_full; orders on the service: $on_service_full; waiting: $left_full"
  say "  with room again (next upload step): orders on the service: $(received) of 20; posts in all: $(posts); waiting left: $(waiting_left)"
}

run_kill() {
  new_world kill
  seed 300 0
  for k in 1 2 3 4 5; do
    start_terminal
    # In the middle of the upload: a moment after its first post.
    wait_for 'take_away_order_add' 200 || true
    sleep "$((RANDOM % 2)).$((RANDOM % 9 + 1))"
    stop_terminal KILL
  done
  start_terminal
  for _ in $(seq 1 3000); do [ "$(received)" -ge 300 ] && break; sleep 0.1; done
  sleep 1
  stop_terminal
  say "kill -9: five kills during the upload of 300 orders: on the service $(received) of 300; posts $(posts); waiting left $(waiting_left)"
}

for r in "${runs[@]}"; do "run_$r"; done
say "logs and files: $work"
