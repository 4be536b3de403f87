#!/usr/bin/python3
"""The real program natively on Wayland, driven as a user drives it.

Run by scripts/test-wayland inside a compositor it started, on a session
bus of its own. Keys are real key events: xdotool types them on the X
display that the compositor's window sits on, and the compositor passes
them to the focused Wayland window. What the window shows is read back
through the accessibility bus, as a screen reader reads it. Prints the
number of its checks first, as "1..N", then one "ok - ..." or "FAIL - ..."
line per check.

    window_checks.py RAYLITH ERROR_CHILD COMPOSITOR_PID
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

RAYLITH, ERROR_CHILD, COMPOSITOR_PID = sys.argv[1], sys.argv[2], int(sys.argv[3])

# The gain that "calculate" shows for the first medium and the starting
# texts (diameter 0.5 cm, area 0.1963 cm^2, 1 J): the literal the window
# tests hold it to.
STARTING_GAIN = "26952225621.6853"
ABC_REPORT = ('"abc" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n'
              "Press Abort to kill the program.")
RUBY = "Ruby (Al2O3:Cr)"

# Every check of a run, in the order the run makes them. Their number is
# what scripts/test-wayland expects to see reported: fewer is a run that
# broke off.
REPORT_FRAME = "the report: no Qt frame with minimise or maximise, its own title row"
MEDIA_FILE_REPORT = ("the media file's report: once the window is shown, OK only, its own title row; "
                     "then the window works")
START_UP = "start-up: the window on Wayland, the medium box focused, nothing on standard error"
CALCULATE = "calculate: full gain " + STARTING_GAIN
# The keys that answer the report of "abc", each in a check of its own.
ABC_ANSWERED = [(("alt+o",), "abc in the rod diameter: one report, answered with OK (Alt+O)"),
                (("Return",), "abc in the rod diameter: one report, answered with Return")]
RUBY_ROW = "ruby chosen with the arrow keys shows the rod length row"
AMPLIFIER = ("the amplifier window opened with Ctrl+M over ruby 0.5 cm entered: output energy " +
             "0.152377147847913 J, as raylith-calc amplify says")
LOST_COMPOSITOR = "the compositor gone: exit code 1 and Qt's word on it, nothing on standard error before"
CHECKS = [REPORT_FRAME, MEDIA_FILE_REPORT, START_UP, CALCULATE, *(what for _, what in ABC_ANSWERED), RUBY_ROW,
          AMPLIFIER, LOST_COMPOSITOR]


def say(passed, what, detail=""):
    if what not in CHECKS:
        raise ValueError("a check that CHECKS does not list: %r" % what)
    line = ("ok - " if passed else "FAIL - ") + what
    if detail and not passed:
        line += ": " + detail
    print(line, flush=True)
    return passed


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def wait_for(what, timeout=5.0):
    """Polls what() until it returns something true, or the time is up."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = what()
        except Exception:  # an object that went away while it was read
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    return node.queryText().getText(0, -1)


def named(app, name, role=None):
    for node in descendants(app):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def open_reports(app):
    """The report windows on screen: the program's other windows than the main one."""
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
            if w is not None and w.name != "Raylith v0.2 alfa" and showing(w) and report_text(w) is not None]


def report_text(report):
    for node in descendants(report):
        if node.getRole() == pyatspi.ROLE_LABEL and "Press OK" in node.name:
            return node.name
    return None


def is_medium_box(node):
    # The bus names an editable combo box by the text it shows.
    return node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX


def focus_by_tab(app, name, backwards=False):
    """Tabs through the window until the control named has the focus."""
    seen = []
    for _ in range(12):
        now = focused(app)
        if now is not None and (now.name == name or (name == "laser medium" and is_medium_box(now))):
            return True
        seen.append((now.name, now.getRoleName()) if now else None)
        key("shift+Tab" if backwards else "Tab")
        time.sleep(0.1)
    print("focus went through", seen, file=sys.stderr)
    return False


def answer_abc_report(app, answer_keys, what):
    """abc in the rod diameter, the report answered with the keys given."""
    if not focus_by_tab(app, "rod diameter"):
        return say(False, what, "the rod diameter never had the focus")
    key("ctrl+a")
    type_text("abc")
    key("Return")
    reports = wait_for(lambda: open_reports(app))
    if not reports:
        return say(False, what, "no report opened")
    text = wait_for(lambda: report_text(reports[0]))
    if text != ABC_REPORT:
        return say(False, what, "the report said %r" % text)
    # The compositor gives the new window the keyboard.
    wait_for(lambda: reports[0].getState().contains(pyatspi.STATE_ACTIVE), 2.0)
    key(*answer_keys)
    if not wait_for(lambda: not open_reports(app)):
        return say(False, what, "the report stayed open")
    # A key that answered the report must not finish the editing again.
    time.sleep(1.0)
    if open_reports(app):
        key("Escape")
        wait_for(lambda: not open_reports(app))
        return say(False, what, "a second report opened")
    now = wait_for(lambda: focused(app))
    if now is None or now.name != "rod diameter":
        return say(False, what, "the focus went to %r" % (now.name if now else None))
    return say(True, what)


def main():
    errors_file = tempfile.TemporaryFile()
    env = dict(os.environ)
    # Natively on Wayland, as on a Wayland desktop: no X display to fall
    # back to, no window system named.
    for name in ("DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    env["XDG_SESSION_TYPE"] = "wayland"
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    program = subprocess.Popen([RAYLITH], env=env, stderr=errors_file, stdin=subprocess.DEVNULL)
    try:
        app = wait_for(lambda: application("raylith"), 15.0)
        window = app and wait_for(lambda: named(app, "Raylith v0.2 alfa"), 5.0)
        combo = window and wait_for(lambda: is_medium_box(focused(app)))
        time.sleep(0.5)
        errors_file.seek(0)
        errors = errors_file.read().decode(errors="replace")
        say(bool(combo) and not errors and program.poll() is None, START_UP,
            "window %r, focus on the medium box %r, standard error %r" % (bool(window), bool(combo), errors))
        if not window:
            return

        # A click on "calculate", through the accessibility bus.
        gain = named(app, "full gain", pyatspi.ROLE_TEXT)
        calculate = named(app, "calculate", pyatspi.ROLE_PUSH_BUTTON)
        action = calculate.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        shown = wait_for(lambda: text_of(gain) == STARTING_GAIN)
        say(shown, CALCULATE, "the gain box reads %r" % text_of(gain))

        for answer_keys, what in ABC_ANSWERED:
            answer_abc_report(app, answer_keys, what)

        # Back to a number, then up to the medium box and down to ruby.
        what = RUBY_ROW
        key("ctrl+a")
        type_text("0.5")
        length = named(app, "Rod Length", pyatspi.ROLE_TEXT)
        hidden_before = length is not None and not showing(length)
        if not focus_by_tab(app, "laser medium", backwards=True):
            say(False, what, "the medium box never had the focus")
        else:
            key("Down", "Down", "Down", "Down")
            chosen = wait_for(lambda: focused(app).name == RUBY)
            row = wait_for(lambda: length is not None and showing(length))
            say(hidden_before and chosen and row and not open_reports(app), what,
                "hidden before %r, medium %r, row shown %r" % (hidden_before, focused(app).name, row))
        amplifier(app)
    finally:
        if program.poll() is None:
            lost_compositor(program, errors_file)


def amplifier(app):
    """Ruby's rod entered in the main window, then its amplifier by the menu's shortcut."""
    what = AMPLIFIER
    if not focus_by_tab(app, "rod diameter"):
        return say(False, what, "the diameter box never had the focus")
    key("Return")
    time.sleep(0.3)
    key("ctrl+m")
    title = "Amplifier: " + RUBY
    window = wait_for(lambda: named(app, title), 5.0)
    output = window and wait_for(
        lambda: next((n for n in descendants(window)
                      if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("output energy, ")), None))
    read = text_of(output) if output else None
    return say(read == "0.152377147847913" and output.name == "output energy, 0.152377147847913 J", what,
               "window %r, output box %r reading %r" % (bool(window), output and output.name, read))


def report_frame():
    """The report's frame as the program sees it under the compositor."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "wayland"
    env["RAYLITH_TEST_REPORT_MS"] = "200"
    done = subprocess.run([ERROR_CHILD, "report-frame"], env=env, capture_output=True, text=True, timeout=30)
    lines = [line for line in done.stdout.splitlines() if line.startswith("report on ")]
    expected = 'report on wayland: frame 0 0 0 0, minimise 0, maximise 0, owner the window, title row "%s"' % (
        os.path.basename(ERROR_CHILD))
    return say(lines == [expected], REPORT_FRAME,
               "%r, standard error %r" % (lines, done.stderr))


# The sample that the C++ tests of the media file's report share: Yb:YAG,
# and Er:glass with a level count of 2.
MEDIA_FILE_WITH_A_PROBLEM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                                         "media_file_with_a_problem.toml")


def media_file_report():
    """Start-up with a media file that has a problem: its one report, framed as the error report."""
    with tempfile.TemporaryDirectory() as config:
        os.mkdir(os.path.join(config, "raylith"))
        shutil.copyfile(MEDIA_FILE_WITH_A_PROBLEM, os.path.join(config, "raylith", "media.toml"))
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env["QT_QPA_PLATFORM"] = "wayland"
        env["XDG_CONFIG_HOME"] = config
        done = subprocess.run([ERROR_CHILD, "media-problems"], env=env, capture_output=True, text=True, timeout=30)
    lines = [line for line in done.stdout.splitlines() if line.startswith("report")]
    expected = ['report "Raylith" (NoticeDialog) buttons &OK, window exposed 1',
                'report frame on wayland: frame 0 0 0 0, minimise 0, maximise 0, owner the window, '
                'title row "Raylith"',
                "reports 1"]
    return say(lines == expected and 'chose "Yb:YAG"' in done.stdout, MEDIA_FILE_REPORT,
               "%r, standard error %r" % (done.stdout, done.stderr))


def lost_compositor(program, errors_file):
    """The compositor ends under the running window."""
    what = LOST_COMPOSITOR
    errors_file.seek(0)
    before = errors_file.read().decode(errors="replace")
    os.kill(COMPOSITOR_PID, signal.SIGTERM)
    try:
        code = program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()
        return say(False, what, "the program went on running")
    errors_file.seek(0)
    errors = errors_file.read().decode(errors="replace")
    return say(code == 1 and not before and "The Wayland connection broke" in errors, what,
               "exit code %r, standard error %r" % (code, errors))


if __name__ == "__main__":
    print("1..%d" % len(CHECKS), flush=True)
    report_frame()
    media_file_report()
    main()
