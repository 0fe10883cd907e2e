#!/usr/bin/env python3
"""Reads the running program on the accessibility bus as a screen reader does, and answers three items with
the learner's keys: the tree's roles, names and relations, then the events that tell the new question.

Arguments: the program's X window id, then the three questions expected after each answer, in order.
Prints what a reader would present; exits 1 with the reason when something is missing."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

window_id, *expected_questions = sys.argv[1:]


def fail(reason):
    print("FAILED: " + reason, file=sys.stderr)
    sys.exit(1)


def find_program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "QKLexorad":
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


program = None
for _ in range(150):
    program = find_program()
    if program is not None and program.childCount > 0:
        break
    GLib.usleep(200_000)
if program is None:
    fail("the program is not on the accessibility bus")

frames = [w for w in program if w is not None and w.getRoleName() == "frame" and w.name == "QK Lexorad"]
if not frames:
    fail("no frame named 'QK Lexorad': " + ", ".join(f"{w.getRoleName()} '{w.name}'" for w in program if w))
frame = frames[0]

nodes = [node for node, _ in walk(frame)]
by_name = {}
for node in nodes:
    by_name.setdefault((node.getRoleName(), node.name), node)

for pane in ("Spelling", "Question", "Meaning"):
    node = by_name.get(("text", pane))
    if node is None:
        fail(f"no text field named '{pane}': " + ", ".join(sorted({f"{r} '{n}'" for r, n in by_name})))
    labels = [t.name for r in node.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(i) for i in range(r.getNTargets()))]
    print(f"{pane}: text field, labelled by {labels}, description '{node.description}'")

total = by_name.get(("label", "Total:"))
if total is None:
    fail("no label 'Total:'")
targets = [t for r in total.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
           for t in (r.getTarget(i) for i in range(r.getNTargets()))]
if not targets or not targets[0].name.isdigit():
    fail("'Total:' labels no figure")
print(f"Total: label for '{targets[0].name}'")

hidden = [n for n in nodes if not n.getState().contains(pyatspi.STATE_SHOWING)
          and n.getRoleName() in ("combo box", "label")]
if hidden:
    fail("hidden controls in the tree: " + ", ".join(f"{n.getRoleName()} '{n.name}'" for n in hidden))

# The answers: what a reader presents is the focus, and the notifications that appear (Orca speaks a
# notification as it shows).
heard = []


def listen(event):
    source = event.source
    if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
        if source.getRoleName() == "notification":
            heard.append(("notification", source.getRoleName(), source.name))
    elif event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
        heard.append(("focus", source.getRoleName(), source.name))


# Name changes too, as a reader listens to them: the bridge sends only what someone listens to, and the
# names that the reader keeps are brought up to date by them.
pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing", "object:state-changed:focused",
                                       "object:property-change:accessible-name")

presses = iter([["xdotool", "windowfocus", "--sync", window_id, "key", "--clearmodifiers", "alt+r"]] * 3)


def step():
    command = next(presses, None)
    if command is None:
        GLib.timeout_add(1500, pyatspi.Registry.stop)
        return False
    subprocess.run(command, check=True)
    return True


GLib.timeout_add(1500, step)
GLib.timeout_add(30_000, pyatspi.Registry.stop)
pyatspi.Registry.start()

for kind, role, name in heard:
    print(f"heard: {kind} {role} {name!r}")
told = [name for kind, _, name in heard if kind == "notification"]
if told[-len(expected_questions):] != ["Question: " + question for question in expected_questions]:
    question_pane = by_name[("text", "Question")].queryText()
    fail(f"the reader was not told the three new questions: {told}; the Question pane shows "
         f"{question_pane.getText(0, -1)!r}")
focused = [name for kind, _, name in heard if kind == "focus"]
if not focused or focused[-1] != "Remembered":
    fail(f"the focus is not on the button pressed: {focused}")
print("screen reader: ok")
