"""The letter-digit drill as a screen reader meets it, through the accessibility tree the desktop's
AT-SPI registry holds: open the drill from the menu, read the question by its name (the label the
caption «Вопрос» is tied to), answer it in the box named «Ответ» with the code table the page's hint
shows, and hear the next question named.

Exit status: 0 when all of it held, 1 when something did not, 77 when there is no registry to ask.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE_S = 30


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def until(find, what):
    """What find() returns once it returns something, asked again until the deadline."""
    end = time.monotonic() + DEADLINE_S
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        # The tree is another process's: nothing tells this one when it has changed.
        time.sleep(0.05)
    fail("no " + what + " within %d s" % DEADLINE_S)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def first(root, test):
    for node in walk(root):
        try:
            if test(node):
                return node
        except Exception:
            # A node that went away while it was read.
            continue
    return None


def velmo():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velmo":
            return app
    return None


def answer_to(question, hint):
    """The right answer, from the code table as the hint line writes it: «0-НМ 1-ГЖ … 9-РЦ»."""
    pairs = {}
    for part in hint.split():
        digit, letters = part.split("-")
        pairs[digit] = letters
    if question.isdigit():
        return "".join(pairs[d] for d in question)
    for digit, letters in pairs.items():
        if question in letters:
            return digit
    fail("the question «%s» is neither a number nor a letter of the code" % question)


def main():
    try:
        pyatspi.Registry.getDesktop(0)
    except Exception as error:
        print("SKIP: the AT-SPI registry cannot be asked: %s" % error)
        sys.exit(77)
    app = until(velmo, "program named velmo in the accessibility tree")
    item = until(lambda: first(app, lambda n: n.getRoleName() == "menu item" and n.name == "Буквенно-цифровой код"),
                 "menu item «Буквенно-цифровой код»")
    item.queryAction().doAction(0)

    caption = until(lambda: first(app, lambda n: n.getRoleName() == "label" and n.name == "Вопрос"
                                  and n.getState().contains(pyatspi.STATE_SHOWING)),
                    "caption «Вопрос» on screen")
    targets = [r.getTarget(0) for r in caption.getRelationSet()
               if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
    if not targets:
        fail("the caption «Вопрос» names nothing")
    question = targets[0]
    hint = until(lambda: first(app, lambda n: n.getRoleName() == "label" and n.name.startswith("0-")),
                 "code table")
    box = until(lambda: first(app, lambda n: n.getRoleName() == "text" and n.name == "Ответ"
                              and n.getState().contains(pyatspi.STATE_SHOWING)),
                "answer box «Ответ» on screen")
    asked = until(lambda: question.name, "question named")

    heard = []
    loop = GLib.MainLoop()

    def on_name(event):
        # Only the names after an answer: the first question's may still be on its way.
        if answered and event.source == question:
            heard.append(event.source.name)
            loop.quit()

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    answered = []

    def answer():
        # The same question may come again, which is no news to a reader: answer until one is heard.
        if heard or len(answered) == 3:
            loop.quit()
            return False
        now = question.name
        answered.append(now)
        box.queryEditableText().setTextContents(answer_to(now, hint.name))
        return True

    GLib.timeout_add(300, answer)
    GLib.timeout_add_seconds(DEADLINE_S, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")

    if not answered or answered[0] != asked:
        fail("the question read before answering was «%s», then «%s»" % (asked, answered[:1]))
    if box.queryText().getText(0, -1) != "":
        fail("the answer «%s» was not taken as right" % box.queryText().getText(0, -1))
    if not heard:
        fail("no new question was announced after %d right answers" % len(answered))
    if heard[-1] != question.name or not (question.name.isdigit() or len(question.name) == 1):
        fail("the question is named «%s» after the answer, announced as «%s»" % (question.name, heard[-1]))
    print("read «%s», answered, then heard «%s»" % (asked, heard[-1]))


main()
