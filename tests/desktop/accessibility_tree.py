#!/usr/bin/python3
"""Reads the program's accessibility tree over AT-SPI, as a screen reader does, and compares every
control of the main window and the Connect dialog with the table below: role, name, states and
value, before and after Connect, in one language. Then works the window with the keyboard through
the display server, as its user does: Ctrl+W writes and its message box takes the keys until Enter
closes it, Ctrl+D disconnects, Ctrl+O opens the file dialog and Escape closes it, Ctrl+C opens the
Connect dialog with the focus on its first control, Escape closes it.

Runs inside a desktop session with a session bus (desktop-session.sh). The program is started with
the simulated driver library on its search path.

usage: accessibility_tree.py PROGRAM LANGUAGE      (LANGUAGE: en, de or ja)
       accessibility_tree.py --print PROGRAM LANGUAGE   prints what it reads instead
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

LOCALES = {"en": "en_US.UTF-8", "de": "de_DE.UTF-8", "ja": "ja_JP.UTF-8"}
COLUMN = {"en": 0, "de": 1, "ja": 2}

# The controls that take part in the dialog: what a screen reader stops at.
CONTROL_ROLES = {"push button", "check box", "radio button", "slider", "text", "combo box"}
# The states the table checks; the others (showing, visible, ...) are the toolkit's business.
STATES = ["enabled", "checked", "read-only", "focusable"]

# One row: role, name in English / German / Japanese, states, value (one for all languages, or
# one per language). The value is a text's content, a slider's value description (its value box
# with its unit; the position slider has none and says its position), a drop-down list's selected
# item. Under German (Germany) the speed is per 45 degrees.
E, C, R, F = "enabled", "checked", "read-only", "focusable"

MAIN_AT_START = [
    ("combo box", ("Channel", "BUS-Kanal", "チャンネル"), {E, F}, "1"),
    ("radio button", ("Reverse: Normal", "Reverse: Normal", "サーボリバース: ノーマル"), {E, F, C}, ""),
    ("radio button", ("Reverse: Reverse", "Reverse: Reverse", "サーボリバース: リバース"), {E, F}, ""),
    ("radio button", ("Servo Type: Normal", "Servotyp: Normal", "サーボタイプ: ノーマル"), {E, F, C}, ""),
    ("radio button", ("Servo Type: Retractable", "Servotyp: EZFW", "サーボタイプ: リトラクタブル"), {E, F}, ""),
    ("radio button", ("Soft Start: ON", "Weicher Anlauf: Ein", "ソフトスタート: ON"), {E, F, C}, ""),
    ("radio button", ("Soft Start: OFF", "Weicher Anlauf: Aus", "ソフトスタート: OFF"), {E, F}, ""),
    ("radio button", ("Stop Mode: Free", "Servo Mode: Frei", "停止モード: フリー"), {E, F, C}, ""),
    ("radio button", ("Stop Mode: Hold", "Servo Mode: Hold", "停止モード: ホールド"), {E, F}, ""),
    ("radio button", ("Smoother: ON", "Weicher Servolauf: Ein", "スムーサー: ON"), {E, F, C}, ""),
    ("radio button", ("Smoother: OFF", "Weicher Servolauf: Aus", "スムーサー: OFF"), {E, F}, ""),
    ("slider", ("Servo Position", "Servo Position", "サーボ位置"), {E, F}, "1024"),
    ("text", ("Neutral Offset", "Servomitte", "ﾆｭｰﾄﾗﾙ調整"), {E, F, R}, "+0.00"),
    ("slider", ("Neutral Offset", "Servomitte", "ﾆｭｰﾄﾗﾙ調整"), {E, F}, ("+0.00 degree", "+0.00 Grad", "+0.00 度")),
    ("check box", ("Speed Control: Enable", "Geschwindigkeits Einstellung: aktiv", "スピードコントロール: 有効"), {E, F}, ""),
    ("text", ("Speed Control", "Geschwindigkeits Einstellung", "スピードコントロール"), {F, R}, ("12.00", "9.00", "12.00")),
    ("slider", ("Speed Control", "Geschwindigkeits Einstellung", "スピードコントロール"), {F}, ("12.00 sec/60deg", "9.00 Sek./45°", "12.00 秒/60度")),
    ("text", ("Dead Band", "Totbereich", "デッドバンド"), {E, F, R}, "0.03"),
    ("slider", ("Dead Band", "Totbereich", "デッドバンド"), {E, F}, ("0.03 degree", "0.03 Grad", "0.03 度")),
    ("text", ("Travel Adjust: Right", "Servo Wegeinstellung: rechts", "舵角調整: 右方向"), {E, F, R}, "50.00"),
    ("slider", ("Travel Adjust: Right", "Servo Wegeinstellung: rechts", "舵角調整: 右方向"), {E, F}, "50.00 %"),
    ("text", ("Travel Adjust: Left", "Servo Wegeinstellung: links", "舵角調整: 左方向"), {E, F, R}, "50.00"),
    ("slider", ("Travel Adjust: Left", "Servo Wegeinstellung: links", "舵角調整: 左方向"), {E, F}, "50.00 %"),
    ("text", ("Boost", "Startkraft", "ブースト"), {E, F, R}, "0.00"),
    ("slider", ("Boost", "Startkraft", "ブースト"), {E, F}, "0.00 us"),
    ("text", ("Damper factor", "Dämpfung", "ダンパ"), {E, F, R}, "0"),
    ("slider", ("Damper factor", "Dämpfung", "ダンパ"), {E, F}, "0 ms"),
    ("text", ("Stretcher gain", "Haltekraft", "ストレッチャ"), {E, F, R}, "0.00"),
    ("slider", ("Stretcher gain", "Haltekraft", "ストレッチャ"), {E, F}, ("0.00 %/degree", "0.00 %/grad", "0.00 %/度")),
    ("text", ("ID 1", "Gerätenummer 1", "ID 1"), {E, F, R}, "0"),
    ("text", ("ID 2", "Gerätenummer 2", "ID 2"), {E, F, R}, "0"),
    ("push button", ("Connect", "Lesen", "接続"), {E, F}, ""),
    ("push button", ("Disconnect", "Verbindung trennen", "切断"), {F}, ""),
    ("push button", ("Write", "Schreiben", "書き込み"), {F}, ""),
    ("push button", ("Recall", "Zurück", "元に戻す"), {F}, ""),
]

CONNECT_DIALOG = [
    ("check box", ("ID: Enable", "ID: Unbenutzte", "ID: 有効"), {E, F, C}, ""),
    ("text", ("ID 1", "ID 1", "ID 1"), {E, F}, "0"),
    ("text", ("ID 2", "ID 2", "ID 2"), {E, F}, "0"),
    ("push button", ("OK", "OK", "OK"), {E, F}, ""),
]

# After Connect the window shows the simulated servo's settings and its ID; the commands that need
# a servo are enabled and Connect is not. The rows that change, by role and English name.
AFTER_CONNECT_CHANGES = {
    ("radio button", "Reverse: Normal"): ({E, F}, ""),
    ("radio button", "Reverse: Reverse"): ({E, F, C}, ""),
    ("text", "Dead Band"): ({E, F, R}, "0.15"),
    ("slider", "Dead Band"): ({E, F}, ("0.15 degree", "0.15 Grad", "0.15 度")),
    ("text", "Travel Adjust: Right"): ({E, F, R}, "100.00"),
    ("slider", "Travel Adjust: Right"): ({E, F}, "100.00 %"),
    ("text", "Travel Adjust: Left"): ({E, F, R}, "100.00"),
    ("slider", "Travel Adjust: Left"): ({E, F}, "100.00 %"),
    ("text", "Damper factor"): ({E, F, R}, "20"),
    ("slider", "Damper factor"): ({E, F}, "20 ms"),
    ("text", "Stretcher gain"): ({E, F, R}, "6.40"),
    ("slider", "Stretcher gain"): ({E, F}, ("6.40 %/degree", "6.40 %/grad", "6.40 %/度")),
    ("text", "ID 1"): ({E, F, R}, "1"),
    ("push button", "Connect"): ({F}, ""),
    ("push button", "Disconnect"): ({E, F}, ""),
    ("push button", "Write"): ({E, F}, ""),
    ("push button", "Recall"): ({E, F}, ""),
}

# The menu bar at start, in English: each item's name (with its shortcut text after a tab, as the
# native menu's items say it), its letter as the key that chooses it, and whether it is enabled.
MENU_AT_START = [
    ("File", "Alt+F", True), ("Default", "Alt+D", False), ("Open\tCtrl+O", "Alt+O", True),
    ("Save\tCtrl+S", "Alt+S", False), ("Save As", "Alt+A", False), ("Exit\tAlt+F4", "Alt+x", True),
    ("Connection", "Alt+C", True), ("Connect\tCtrl+C", "Alt+C", True),
    ("Disconnect\tCtrl+D", "Alt+D", False), ("Write\tCtrl+W", "Alt+W", False),
    ("Recall\tCtrl+R", "Alt+R", False), ("Help", "Alt+H", True), ("About", "Alt+A", True),
]

TITLES = {"main": "Orvane Tarnwick", "connect": ("Connect", "Lesen", "接続")}


def after_connect(table):
    changed = []
    for role, names, states, value in table:
        states, value = AFTER_CONNECT_CHANGES.get((role, names[0]), (states, value))
        changed.append((role, names, states, value))
    return changed


def in_language(value, language):
    return value[COLUMN[language]] if isinstance(value, tuple) else value


def expected_rows(table, language):
    return [(role, in_language(names, language), frozenset(states), in_language(value, language))
            for role, names, states, value in table]


def spoken_name(node):
    """The name a screen reader says: a drop-down list is named by the label of it on Linux."""
    if node.get_role_name() == "combo box":
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                return relation.get_target(0).get_name()
    return node.get_name()


def value_of(node):
    role = node.get_role_name()
    if role == "text":
        return Atspi.Text.get_text(node, 0, -1)
    if role == "slider":
        description = node.get_description()
        if description:
            return description
        return "%g" % Atspi.Value.get_current_value(node)
    if role == "combo box":
        return node.get_name()  # Qt's drop-down list says its selected item as its name
    return ""


def row_of(node):
    states = node.get_state_set()
    present = frozenset(s for s in STATES
                        if states.contains(getattr(Atspi.StateType, s.upper().replace("-", "_"))))
    return (node.get_role_name(), spoken_name(node), present, value_of(node))


def controls(node):
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        role = child.get_role_name()
        if role in CONTROL_ROLES:
            found.append(row_of(child))
            if role == "combo box":
                continue  # its list's items are no controls of the dialog
        if role not in ("menu bar", "combo box"):
            found.extend(controls(child))
    return found


def menu_items(node):
    """The menu bar's items and their menus' items, in order, as (name, key, enabled)."""
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role_name() == "menu item":
            key = Atspi.Action.get_key_binding(child, 0) if Atspi.Action.get_n_actions(child) else ""
            found.append((child.get_name(), key,
                          child.get_state_set().contains(Atspi.StateType.ENABLED)))
        if child.get_role_name() in ("menu bar", "menu", "menu item", "popup menu"):
            found.extend(menu_items(child))
    return found


def find_control(node, role, name):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role_name() == role and child.get_name() == name:
            return child
        if child.get_role_name() not in ("menu bar", "combo box"):
            found = find_control(child, role, name)
            if found is not None:
                return found
    return None


class Program:
    def __init__(self, path, language):
        env = dict(os.environ, LC_ALL=LOCALES[language], LANGUAGE="")
        self.process = subprocess.Popen([path], env=env)

    def application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title, timeout=30):
        """The program's window with this title once it shows its controls."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise SystemExit("the program ended with status %d" % self.process.returncode)
            app = self.application()
            if app is not None:
                for i in range(app.get_child_count()):
                    window = app.get_child_at_index(i)
                    if (window is not None and window.get_name() == title
                            and window.get_state_set().contains(Atspi.StateType.SHOWING)
                            and controls(window)):
                        return window
            time.sleep(0.1)
        raise SystemExit('no window "%s" after %d s' % (title, timeout))

    def active_window(self):
        """The title of the program's active window; None when none is active."""
        app = self.application()
        for i in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(i)
            if window is not None and window.get_state_set().contains(Atspi.StateType.ACTIVE):
                return window.get_name()
        return None

    def window_gone(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            app = self.application()
            shown = [app.get_child_at_index(i) for i in range(app.get_child_count())] if app else []
            if not any(w is not None and w.get_name() == title
                       and w.get_state_set().contains(Atspi.StateType.SHOWING) for w in shown):
                return
            time.sleep(0.1)
        raise SystemExit('the window "%s" is still shown after %d s' % (title, timeout))

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def press(window, name):
    button = find_control(window, "push button", name)
    if button is None:
        raise SystemExit('no button "%s"' % name)
    Atspi.Action.do_action(button, 0)


def xdotool(*arguments):
    """Input as the user gives it, through the virtual X display: in a Wayland session to the
    compositor's window there, which passes it on to its active window."""
    display = os.environ.get("SESSION_X_DISPLAY") or os.environ["DISPLAY"]
    subprocess.run(["xdotool"] + list(arguments), env=dict(os.environ, DISPLAY=display), check=True)


def type_keys(*keys):
    for key in keys:
        xdotool("key", key)


def focused_control(window):
    """The role and name of the window's control that has the keyboard focus."""
    def search(node):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None or child.get_role_name() == "menu bar":
                continue
            if child.get_state_set().contains(Atspi.StateType.FOCUSED):
                return child.get_role_name(), spoken_name(child)
            found = search(child)
            if found:
                return found
        return None
    return search(window)


def wait_until(condition, what, timeout=15):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise SystemExit("%s: not after %d s" % (what, timeout))
        time.sleep(0.1)


def wait_for(read, expected, timeout=15):
    """Reads until the rows are as expected (the program may still be filling them in)."""
    deadline = time.monotonic() + timeout
    rows = read()
    while sorted(rows, key=repr) != sorted(expected, key=repr) and time.monotonic() < deadline:
        time.sleep(0.2)
        rows = read()
    return rows


def compare(what, rows, expected):
    """Prints every difference; the number of them."""
    faults = 0
    def key(row):
        return row[0], row[1]
    actual = {}
    for row in rows:
        if key(row) in actual:
            print('%s: two controls are %s "%s"' % (what, row[0], row[1]))
            faults += 1
        actual[key(row)] = row
    for row in expected:
        got = actual.pop(key(row), None)
        if got is None:
            print('%s: no %s "%s"' % (what, row[0], row[1]))
            faults += 1
        elif got != row:
            print('%s: %s "%s" is %s, value "%s"; expected %s, value "%s"'
                  % (what, row[0], row[1], sorted(got[2]), got[3], sorted(row[2]), row[3]))
            faults += 1
    for row in actual.values():
        print('%s: a %s "%s" that the table does not have' % (what, row[0], row[1]))
        faults += 1
    return faults


def print_rows(what, rows):
    print("== " + what)
    for role, name, states, value in rows:
        print("%-13s %-40s %-35s %s" % (role, name, " ".join(sorted(states)), value))


def main():
    args = sys.argv[1:]
    printing = args[:1] == ["--print"]
    if printing:
        args = args[1:]
    if len(args) != 2 or args[1] not in LOCALES:
        raise SystemExit(__doc__)
    path, language = args

    # A desktop with a screen reader says so on the session bus; Qt then offers its tree.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)

    start = expected_rows(MAIN_AT_START, language)
    connect = expected_rows(CONNECT_DIALOG, language)
    connected = expected_rows(after_connect(MAIN_AT_START), language)

    program = Program(path, language)
    faults = 0
    # The X server gives keys to the window under the pointer: the compositor's, or the program's.
    xdotool("mousemove", "400", "300")
    try:
        main_window = program.window(TITLES["main"])
        rows = wait_for(lambda: controls(main_window), start)
        if printing:
            print_rows("main window at start", rows)
        else:
            faults += compare("main window at start", rows, start)
            if language == "en":
                menu = menu_items(main_window)
                if menu != MENU_AT_START:
                    print("the menu is %s; expected %s" % (menu, MENU_AT_START))
                    faults += 1

        press(main_window, in_language(("Connect", "Lesen", "接続"), language))
        dialog = program.window(in_language(TITLES["connect"], language))
        rows = wait_for(lambda: controls(dialog), connect)
        if printing:
            print_rows("Connect dialog", rows)
        else:
            faults += compare("Connect dialog", rows, connect)

        press(dialog, "OK")
        program.window_gone(in_language(TITLES["connect"], language))
        rows = wait_for(lambda: controls(main_window), connected)
        if printing:
            print_rows("main window after Connect", rows)
        else:
            faults += compare("main window after Connect", rows, connected)

        # Keys go to the active window: after a dialog closes, the compositor gives the main window
        # its activation back a moment later.
        main_active = (lambda: program.active_window() == TITLES["main"])
        wait_until(main_active, "the main window active again")
        type_keys("ctrl+w")
        wait_until(lambda: program.active_window() == "Tarnwick", "the Write message box active")
        type_keys("Return")
        wait_until(main_active, "the main window active after the message box")

        disconnect = in_language(("Disconnect", "Verbindung trennen", "切断"), language)
        type_keys("ctrl+d")
        wait_until(lambda: not find_control(main_window, "push button", disconnect)
                   .get_state_set().contains(Atspi.StateType.ENABLED), "Ctrl+D disconnects")

        type_keys("ctrl+o")
        wait_until(lambda: program.active_window() not in (None, TITLES["main"]),
                   "the file dialog active")
        type_keys("Escape")
        wait_until(main_active, "the main window active after the file dialog")

        type_keys("ctrl+c")
        dialog = program.window(in_language(TITLES["connect"], language))
        first = ("check box", connect[0][1])
        wait_until(lambda: focused_control(dialog) == first,
                   "the Connect dialog's focus on %s \"%s\"" % first)
        type_keys("Escape")
        program.window_gone(in_language(TITLES["connect"], language))
    finally:
        program.end()
    if faults:
        raise SystemExit("%d differences from the table" % faults)
    print("The accessibility tree in %s is as the table says." % language)


if __name__ == "__main__":
    main()
