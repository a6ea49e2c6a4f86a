#!/usr/bin/env python3
"""Writes a monkey input script for the program: random clicks, moves,
presses, wheel turns and keys over the whole 1920 x 1080 screen, after the
start-up's activation sheet, with a visit of the next of the eight top-level
pages (one of its sub-pages and tabs at random) every --visit-every commands. The same seed gives the same script, so a run
that finds something can be played again.

  tools/monkey.py --seed 7 --commands 10000 --marks DIR > monkey.script

With --size WxH the script is for a host window of that client size (the
program run with NVR_HOST_SIZE=WxH). Its points stay on the 1920 x 1080
screen: the program scales a script's positions into the window itself, so
the same script clicks the same fields at any size.

With --marks, the script takes a picture DIR/start.png once past the
start-up and DIR/end.png after the random part, each followed by a pause,
so that a runner can read the program's memory at both points; it then
quits.
"""
import argparse
import random
import sys

WIDTH, HEIGHT = 1920, 1080
# Where the activation sheet's fields and its button are (app/frame's layout).
NEW_PASSWORD_Y, CONFIRM_Y, FIELD_X, ACTIVATE_X, ACTIVATE_Y = 342, 402, 960, 860, 624
# The set-up wizard's close button (app/maintenance's layout).
WIZARD_CLOSE_X, WIZARD_CLOSE_Y = 1876, 44
# The top bar's eight page buttons (live view, playback, file management,
# smart analysis, cameras, storage, system, maintenance), 120 apart, shown
# by Escape over the live view (app/frame's layout).
PAGE_BUTTON_X0, PAGE_BUTTON_STEP, PAGE_BUTTON_Y, PAGES = 540, 120, 45, 8
# Where a page keeps its tree of sub-pages or its tab row.
TREE_X, TREE_Y0, TREE_Y1 = 250, 130, 900
TABS_Y0, TABS_Y1 = 90, 140
KEYS = (["Escape", "Return", "Up", "Down", "Left", "Right", "Tab", "Backspace", "Delete", "Home", "End",
         "PageUp", "PageDown", "Space"] + [str(d) for d in range(10)] + list("abcdefghijklmnopqrstuvwxyz"))


# A script's positions are on the 1920 x 1080 screen whatever the host
# window's size: the program scales them into the window. Scaling them here
# as well would move every click of a smaller window up and to the left.
def at(x, y):
    return f"{x} {y}"


# A click on a field opens the soft keyboard under it and Escape closes it:
# the keys wait for the keyboard, and the next step for it to be gone, or a
# slow (sanitized) program takes the Escape before the keyboard is there
# and the sheet goes with it.
def type_into(x, y, text):
    return ([f"click {at(x, y)}", "wait 60000 until window Soft Key Window"] + [f"key {c}" for c in text] +
            ["key Escape", "wait 60000 until no window Soft Key Window"])


def start_up():
    lines = ["wait 60000 until window Activate the Device"]
    lines += type_into(FIELD_X, NEW_PASSWORD_Y, "abc12345")
    lines += type_into(FIELD_X, CONFIRM_Y, "abc12345")
    lines += [f"click {at(ACTIVATE_X, ACTIVATE_Y)}",
              "wait 60000 until window Information", "key Return",
              # The set-up wizard: its close button, and Yes to leaving it.
              "wait 60000 until window Start-up Wizard", f"click {at(WIZARD_CLOSE_X, WIZARD_CLOSE_Y)}",
              "wait 60000 until window Question", "key Return",
              "wait 60000 until window TAG-All Window"]
    return lines


# A visit of the next page in turn: so that every page is driven whatever
# the random clicks open, each visit then picks a sub-page in its tree and a
# tab at random. Nothing waits for a picture: a visit that meets a box still
# open clicks whatever is there, as a user would.
def page_visit(rng, page):
    x = PAGE_BUTTON_X0 + PAGE_BUTTON_STEP * page
    return ["key Escape", "wait 300", f"click {at(x, PAGE_BUTTON_Y)}", "wait 600",
            f"click {at(TREE_X, rng.randrange(TREE_Y0, TREE_Y1))}", "wait 300",
            f"click {at(rng.randrange(300, WIDTH - 100), rng.randrange(TABS_Y0, TABS_Y1))}", "wait 300"]


def random_command(rng):
    x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
    r = rng.random()
    if r < 0.40:
        return [f"click {at(x, y)}"]
    if r < 0.55:
        return [f"move {at(x, y)}"]
    if r < 0.62:  # a right click: the pop-up menus and the clip box
        return [f"move {at(x, y)}", "down right", "up right"]
    if r < 0.67:  # a drag
        x2, y2 = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        return [f"move {at(x, y)}", "down left", f"move {at(x2, y2)}", "up left"]
    if r < 0.72:
        return [f"move {at(x, y)}", f"wheel {rng.choice([-3, -2, -1, 1, 2, 3])}"]
    if r < 0.95:
        return [f"key {rng.choice(KEYS)}"]
    return [f"wait {rng.randrange(50, 600)}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--commands", type=int, default=10000, help="random commands after the start-up")
    parser.add_argument("--marks", help="directory for the start and end pictures")
    parser.add_argument("--size", default=f"{WIDTH}x{HEIGHT}", help="the host window's client size, WxH")
    parser.add_argument("--visit-every", type=int, default=40,
                        help="random commands between two page visits (0: no visits)")
    args = parser.parse_args()
    try:
        w, h = (int(v) for v in args.size.split("x"))
    except ValueError:
        parser.error(f"--size {args.size}: expected WxH")
    if not (4 <= w <= WIDTH and 4 <= h <= HEIGHT):
        parser.error(f"--size {args.size}: from 4x4 to {WIDTH}x{HEIGHT}")
    rng = random.Random(args.seed)
    out = [f"# monkey seed {args.seed}, {args.commands} commands, host {w}x{h}"] + start_up()
    if args.marks:
        out += [f"shot {args.marks}/start.png", "wait 2000"]
    count = 0
    visits = 0
    since_visit = args.visit_every  # the first page at once
    while count < args.commands:
        if args.visit_every and since_visit >= args.visit_every:
            step = page_visit(rng, visits % PAGES)
            visits += 1
            since_visit = 0
        else:
            step = random_command(rng)
            since_visit += len(step)
        out += step
        count += len(step)
    out += [f"move {at(5, 5)}", "wait 1000"]
    if args.marks:
        out += [f"shot {args.marks}/end.png", "wait 2000"]
    out.append("quit")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
