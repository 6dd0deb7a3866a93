#!/usr/bin/python3
"""Prints what a screen reader learns of the next popup menu a running program shows.

Usage: accessible_popup.py APPLICATION-NAME SECONDS

A popup menu is no child of its application's windows: a screen reader learns of it from the
event that it shows. Prints "listening" once the listener is registered, then, when a menu of
that application shows, one line per accessible object of it, as accessible_tree.py prints
them. Exits 1 when no menu showed within SECONDS.
"""
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, sys.path[0])
from accessible_tree import describe  # noqa: E402


def main():
    name, seconds = sys.argv[1], int(sys.argv[2])
    shown = []

    def on_showing(event):
        source = event.source
        if shown or not event.detail1 or source is None:
            return
        if source.getRoleName() not in ("menu", "popup menu"):
            return
        if source.getApplication().name != name:
            return
        shown.append(source)
        describe(source, 1)
        sys.stdout.flush()
        pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    print("listening", flush=True)
    GLib.timeout_add_seconds(seconds, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return 0 if shown else 1


if __name__ == "__main__":
    sys.exit(main())
