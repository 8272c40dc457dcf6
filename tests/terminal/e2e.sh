#!/usr/bin/env bash
# Drives the real tavik in a tmux pane: opens a file, moves, edits through the host and in
# INSERT mode, deletes and undoes, saves, reopens and compares bytes and screens; follows a
# resize; splits the window into panes; lists keys in the output area; toggles a setting on
# the settings screen into the settings file; draws wide characters and tabs at their widths;
# rescues unsaved text
# when the terminal goes or a signal ends the program, in parts under a hard file-size limit; a
# file-size limit fails a save with a message; SIGINT is a key; a FIFO is refused. Skips when
# tmux is missing.
set -euo pipefail
tavik=$1
command -v tmux >/dev/null || { echo "tmux is missing"; exit 77; }

work=$(mktemp -d)
socket="tavik-e2e-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# The tmux server passes it on: the settings are kept here, not in the user's own file.
export XDG_CONFIG_HOME="$work/config"
t() { tmux -L "$socket" "$@"; }

# Starts the program in a fresh pane. A tmux server starting while others start on a busy
# machine now and then dies at once ("server exited unexpectedly"); another try then works.
start() {
    session 40 "$tavik '$work/a.txt'; echo tavik-exit=\$?; sleep 60"
}

# A pane WIDTH columns wide running COMMAND, tried again when the server dies at its start.
session() {
    local width=$1 command=$2
    for _ in 1 2 3 4 5; do
        if t new-session -d -x "$width" -y 8 "$command"; then
            return 0
        fi
        t kill-server 2>/dev/null || true
        sleep 0.2
    done
    echo "tmux would not start"
    exit 1
}

# Polls the pane until its text matches an extended regular expression.
wait_for() {
    local pattern=$1 screen=""
    for _ in $(seq 1 400); do
        screen=$(t capture-pane -p 2>/dev/null || true)
        if grep -Eq -- "$pattern" <<<"$screen"; then
            return 0
        fi
        sleep 0.05
    done
    echo "timed out waiting for: $pattern"
    echo "screen:"
    echo "$screen"
    exit 1
}

# Polls until the row (counted from 0) of the pane matches an extended regular expression.
row_is() {
    local row=$1 pattern=$2 line=""
    for _ in $(seq 1 400); do
        line=$(t capture-pane -p 2>/dev/null | sed -n "$((row + 1))p" || true)
        if grep -Eq -- "$pattern" <<<"$line"; then
            return 0
        fi
        sleep 0.05
    done
    echo "row $row is '$line', expected: $pattern"
    t capture-pane -p
    exit 1
}

# Polls until the program has written the bytes (a printf format) since the output log was
# emptied: the cursor shape escapes, which the screen text does not show.
sent() {
    local bytes
    bytes=$(printf "$1")
    for _ in $(seq 1 400); do
        if grep -qF -- "$bytes" "$work/out"; then
            return 0
        fi
        sleep 0.05
    done
    echo "never sent: $1"
    exit 1
}

cursor_is() {
    local want=$1 got=""
    for _ in $(seq 1 400); do
        got=$(t display -p '#{cursor_x},#{cursor_y}')
        [ "$got" = "$want" ] && return 0
        sleep 0.05
    done
    echo "cursor at $got, expected $want"
    exit 1
}

printf 'hello world\nsecond line here\nthird\n' >"$work/a.txt"
chmod 640 "$work/a.txt"
start
wait_for '^-- NORMAL --'
wait_for '^second line here'

# w then j: the cursor is on the space before "line"; Ctrl-X reaches the host, which cuts the character.
t send-keys w
cursor_is 6,0
t send-keys j
cursor_is 6,1
t send-keys C-x
wait_for '^secondline here'
t send-keys F2
wait_for 'written'
printf 'hello world\nsecondline here\nthird\n' | cmp - "$work/a.txt"
[ "$(stat -c %a "$work/a.txt")" = 640 ]

# Quitting with unsaved changes asks; Esc keeps the document open.
t send-keys l C-x
wait_for '^secondlne here'
t send-keys F10
wait_for 'Save changes'
t send-keys Escape
wait_for '^-- NORMAL --'
t send-keys F10
wait_for 'Save changes'
t send-keys y
wait_for 'tavik-exit=0'
printf 'hello world\nsecondlne here\nthird\n' | cmp - "$work/a.txt"

# Reopened, the screen shows the saved text; a narrower terminal rewraps it.
t kill-server
start
wait_for '^secondlne here'
t resize-window -x 12 -y 8
wait_for '^secondlne$'
wait_for '^here'
t resize-window -x 6 -y 2
wait_for 'Too sm'
t resize-window -x 40 -y 8
wait_for '^secondlne here'

# Ctrl-W s: two panes of three rows, each with its strip; the focused one shows the status.
t send-keys C-w s
row_is 3 '^-- NORMAL --'
row_is 4 '^hello world'
row_is 7 '^a\.txt'
t send-keys C-w w
row_is 3 '^a\.txt'
row_is 7 '^-- NORMAL --'
cursor_is 0,4
t send-keys C-w c
row_is 7 '^-- NORMAL --'
row_is 3 '^ *$'

# F1, the word processor's help key, lists the terminal's keys and then NORMAL mode's in the
# output area: the newest lines at the bottom, never more than half the pane; the next key only
# closes the list.
t send-keys F1
row_is 7 '^Press any key to continue'
row_is 5 '^\]p +same as p$'
row_is 6 '^\]P +same as P$'
row_is 3 '^ *$'
t send-keys j
row_is 7 '^-- NORMAL --'
row_is 5 '^ *$'
cursor_is 0,0

# F3 shows the settings in the table's order; Space toggles the one under the cursor, which is
# in the settings file at once; Esc goes back to the document.
t send-keys F3
row_is 0 '^Enable +on$'
row_is 7 '^Settings 1/43'
t send-keys j j j Space
row_is 3 '^Beep +off$'
row_is 7 '^Beep off'
grep -qx 'Beep=0' "$work/config/tavik/settings"
t send-keys Escape
row_is 7 '^-- NORMAL --'
cursor_is 0,0

# INSERT mode draws a bar cursor, REPLACE an underline, NORMAL a block.
: >"$work/out"
t pipe-pane -o "cat >>'$work/out'"
t send-keys i
wait_for '^-- INSERT --'
sent '\e[6 q'
t send-keys foo
wait_for '^foohello world'
cursor_is 3,0
: >"$work/out"
t send-keys Escape
wait_for '^-- NORMAL --'
sent '\e[2 q'
cursor_is 2,0
: >"$work/out"
t send-keys R
wait_for '^-- REPLACE --'
sent '\e[4 q'
t send-keys Escape
wait_for '^-- NORMAL --'

# dd and u, then F2 saves what the screen shows.
t send-keys d d
row_is 0 '^secondlne here'
t send-keys u
row_is 0 '^foohello world'
row_is 1 '^secondlne here'
t send-keys F2
wait_for 'written'
printf 'foohello world\nsecondlne here\nthird\n' | cmp - "$work/a.txt"
t send-keys F10
wait_for 'tavik-exit=0'

# Reopened, the screen shows the file's lines.
t kill-server
start
wait_for '^foohello world'
t capture-pane -p | head -3 | cmp - "$work/a.txt"

# The terminal goes away with a change unsaved: the text is rescued beside the file, which
# stays as it was saved.
t send-keys x
wait_for '^oohello world'
t kill-server
for _ in $(seq 1 400); do
    printf 'oohello world\nsecondlne here\nthird\n' | cmp -s - "$work/a.txt.rescued" && break
    sleep 0.05
done
printf 'oohello world\nsecondlne here\nthird\n' | cmp - "$work/a.txt.rescued"
printf 'foohello world\nsecondlne here\nthird\n' | cmp - "$work/a.txt"

# Started wide, with its process id kept, under the shell commands given first.
start_wide() {
    local before=$1 file=$2
    t kill-server 2>/dev/null || true
    session 160 \
        "$before; sh -c 'echo \$\$ >\"$work/pid\"; exec $tavik \"$file\"'; echo tavik-exit=\$?; sleep 60"
}

# A file-size limit (50 blocks of 1024 bytes, soft, so that the rescue below may lift it) makes F2
# fail with a message instead of ending the program; the file and its directory stay as they were.
mkdir "$work/big"
seq -f 'line %g of a long file' 1 5000 >"$work/big/b.txt"
cp "$work/big/b.txt" "$work/big.orig"
start_wide "ulimit -S -f 50" "$work/big/b.txt"
wait_for '^line 1 of a long file'
t send-keys x
wait_for '^ine 1 of a long file'
t send-keys F2
wait_for 'Not saved: .*b\.txt: File too large'
cmp "$work/big.orig" "$work/big/b.txt"
[ "$(ls -A "$work/big")" = b.txt ]

# SIGINT is the key Ctrl-C (the word processor's copy): the program goes on.
kill -INT "$(cat "$work/pid")"
sleep 0.3
kill -0 "$(cat "$work/pid")"
! t capture-pane -p | grep -q tavik-exit

# SIGUSR1 ends it, after the changed text is rescued with the file's own line ends.
kill -USR1 "$(cat "$work/pid")"
wait_for 'tavik-exit=138'
wait_for 'kept in'
tail -c +2 "$work/big.orig" | cmp - "$work/big/b.txt.rescued"

# Under a hard limit, which the program cannot lift, the rescue is written in parts within it,
# under a name that the earlier rescue does not have; cat joins them into the save's bytes.
start_wide "ulimit -f 50" "$work/big/b.txt"
wait_for '^line 1 of a long file'
t send-keys x
wait_for '^ine 1 of a long file'
kill -TERM "$(cat "$work/pid")"
wait_for 'tavik-exit=143'
wait_for 'join them in order'
tail -c +2 "$work/big.orig" | cmp - <(cat "$work/big/b.txt.rescued-2".part*)
[ "$(find "$work/big" -name 'b.txt.rescued-2.part*' -size -51201c -perm 600 | wc -l)" = 3 ]

# A CRLF file without a final break comes back byte for byte from F2; an edit keeps the other
# line's end, and ZZ saves and ends the program, its only window closed.
printf 'crlf one\r\ncrlf two' >"$work/crlf.txt"
cp "$work/crlf.txt" "$work/crlf.orig"
start_wide "true" "$work/crlf.txt"
wait_for '^crlf one'
row_is 2 '^~?$'
t send-keys F2
wait_for 'written'
cmp "$work/crlf.orig" "$work/crlf.txt"
t send-keys x Z Z
wait_for 'tavik-exit=0'
printf 'rlf one\r\ncrlf two' | cmp - "$work/crlf.txt"

# Wide characters take two cells, a tab reaches the stop at 8: the caret stands where the
# terminal drew them; deleting an emoji, typing a CJK character and deleting after a tab save
# the bytes edited.
export LC_ALL=C.UTF-8
printf 'a\360\237\230\200b\n\346\227\245\346\234\254x\n\tz\n' >"$work/wide.txt"
start_wide "true" "$work/wide.txt"
row_is 0 $'^a\360\237\230\200b$'
row_is 2 '^        z$'
t send-keys l l
cursor_is 3,0
t send-keys h x
row_is 0 '^ab$'
t send-keys 2 G '$'
cursor_is 4,1
t send-keys i
t send-keys -l $'\350\252\236'
t send-keys Escape
row_is 1 $'^\346\227\245\346\234\254\350\252\236x$'
# Esc is taken alone, not as Alt with the next key, once the cursor is back on what was typed.
cursor_is 4,1
t send-keys 3 G
cursor_is 8,2
t send-keys x Z Z
wait_for 'tavik-exit=0'
printf 'ab\n\346\227\245\346\234\254\350\252\236x\n\t\n' | cmp - "$work/wide.txt"

# A CRLF file of an emoji, a CJK line, a tab and a letter with a combining accent: the strip
# shows the column as vim's ruler does, k keeps the display column, and the edits save with
# every line's CRLF kept.
printf 'x\360\237\230\200y\r\n\344\270\255\346\226\207\345\255\227\r\n\tend\r\ncafe\314\201!\r\n' \
    >"$work/mixed.txt"
start_wide "true" "$work/mixed.txt"
row_is 2 '^        end$'
t send-keys 3 G
row_is 7 ' 3,2-9 *$'
cursor_is 8,2
# On the tab the caret stands on its last cell, as vim's does.
t send-keys 0
row_is 7 ' 3,1-8 *$'
cursor_is 7,2
t send-keys k
row_is 7 ' 2,7-5 *$'
cursor_is 4,1
t send-keys x 4 G '$'
row_is 7 ' 4,7-5 *$'
t send-keys h x g g l x
row_is 0 '^xy$'
row_is 3 '^caf!$'
t send-keys Z Z
wait_for 'tavik-exit=0'
printf 'xy\r\n\344\270\255\346\226\207\r\n\tend\r\ncaf!\r\n' | cmp - "$work/mixed.txt"

# A FIFO is refused at once instead of waiting for a writer.
mkfifo "$work/fifo"
set +e
timeout 5 "$tavik" "$work/fifo" 2>"$work/err"
status=$?
set -e
[ "$status" = 2 ]
grep -q 'is a FIFO, not a regular file' "$work/err"

# A directory is refused with a message and status 2.
set +e
"$tavik" "$work" 2>"$work/err"
status=$?
set -e
[ "$status" = 2 ]
grep -q 'is a directory' "$work/err"
echo "e2e passed"
