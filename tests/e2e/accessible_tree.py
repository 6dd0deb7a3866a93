#!/usr/bin/python3
"""Prints what a screen reader learns of a running program through AT-SPI.

Usage: accessible_tree.py APPLICATION-NAME

One line per accessible object, indented two spaces a level under its application:
ROLE | NAME | DESCRIPTION | STATE,STATE,... | LABELLED BY | TEXT
where LABELLED BY is the name of the label that names the object, if one does, and TEXT the
text an editable or readable text holds (an edit box's contents), if it has any.
Exits 1 when no application of that name is on the accessibility bus.
"""
import sys

import pyatspi


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, text.characterCount)


def describe(obj, depth):
    states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
    labels = [relation.getTarget(i).name
              for relation in obj.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for i in range(relation.getNTargets())]
    print("%s%s | %s | %s | %s | %s | %s" % ("  " * depth, obj.getRoleName(), obj.name,
                                             obj.description, ",".join(states),
                                             ",".join(labels), text_of(obj)))
    for child in obj:
        if child is not None:
            describe(child, depth + 1)


def main():
    name = sys.argv[1]
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            describe(app, 0)
            return 0
    print("no application %s on the accessibility bus" % name, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
