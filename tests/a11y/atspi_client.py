#!/usr/bin/python3
"""A client of the accessibility bus for the tests: it finds the application with a given process
id and answers commands on standard input, one JSON line each on standard output.

  dump [TITLE<tab>TITLE...]
           every object of the application (or of its windows whose names begin with one of
           the titles): its path (the index in its parent at each level from
           the application down), window, role, name, text (through the text interface)
  events   the name and text changes seen since the last `events`, each with its object's path
  during_run HEADER<tab>DELAY
           for a run that starts now: finds the text object whose text begins with HEADER (the
           results list) and the menu item "Pause / Resume", waits until DELAY seconds after the
           command, walks the text object's subtree without the client's cache and presses the
           menu item; answers the walk's seconds and the press's times on the monotonic clock
  walk HEADER
           the same walk of the results list alone, timed (for the time of an idle application)

It listens for the change events from the start, so that the application's bridge knows of a
listener before the test changes anything."""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = ("object:property-change:accessible-name", "object:text-changed:insert",
          "object:text-changed:delete")
TIMEOUT_S = 30


def find_application(pid):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.05)
    return None


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def path_of(node):
    path = []
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        path.insert(0, node.get_index_in_parent())
        node = node.get_parent()
    return path


def walk(node, path, window, out):
    role = node.get_role_name()
    if role in ("frame", "window", "dialog"):
        window = node.get_name()
    out.append({"path": path, "window": window, "role": role, "name": node.get_name(),
                "text": text_of(node), "description": node.get_description()})
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, path + [i], window, out)


def find(node, wanted):
    """The first object below `node` (depth first) for which `wanted` holds."""
    if wanted(node):
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found = find(child, wanted)
            if found is not None:
                return found
    return None


def press(node):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i) == "Press":
            return node.do_action(i)
    return False


def results_list(app, header):
    def is_list(node):
        text = text_of(node) if node.get_role_name() == "text" else None
        return text is not None and text.startswith(header)
    return find(app, is_list)


def timed_walk(app, node):
    """The walk of `node`'s subtree, each call answered by the application: (seconds, objects)."""
    app.set_cache_mask(Atspi.Cache.NONE)
    start = time.monotonic()
    nodes = []
    walk(node, [], None, nodes)
    seconds = time.monotonic() - start
    app.set_cache_mask(Atspi.Cache.DEFAULT)
    return seconds, nodes


def walk_alone(app, header):
    results = results_list(app, header)
    if results is None:
        return {"error": "no results list on the bus"}
    seconds, nodes = timed_walk(app, results)
    return {"walk_s": seconds, "walked": len(nodes), "walked_text": len(nodes[0]["text"] or ""),
            "path": path_of(results)}


def during_run(app, argument):
    start = time.monotonic()
    header, _, delay = argument.rpartition("\t")

    def is_pause(node):
        return node.get_role_name() == "menu item" and node.get_name().startswith("Pause")

    results = results_list(app, header)
    pause = find(app, is_pause)
    if results is None or pause is None:
        return {"error": "no results list or no Pause menu item on the bus"}
    found_s = time.monotonic() - start
    time.sleep(max(0.0, start + float(delay) - time.monotonic()))
    walk_s, nodes = timed_walk(app, results)
    press_from = time.monotonic()
    pressed = press(pause)
    press_to = time.monotonic()
    return {"found_s": found_s, "walk_s": walk_s, "walked": len(nodes),
            "walked_text": len(nodes[0]["text"] or ""), "pressed": bool(pressed),
            "press_from": press_from, "press_to": press_to}


def round_trip(app):
    """A call that the application itself answers, not the client's cache."""
    app.set_cache_mask(Atspi.Cache.NONE)
    app.get_child_count()
    app.set_cache_mask(Atspi.Cache.DEFAULT)


def main():
    pid = int(sys.argv[1])
    seen = []

    def on_event(event):
        try:
            path = path_of(event.source)
        except GLib.Error:
            path = None
        seen.append({"type": event.type, "path": path})

    listener = Atspi.EventListener.new(on_event)
    for kind in EVENTS:
        listener.register(kind)
    app = find_application(pid)
    if app is None:
        print(json.dumps({"error": "no application with process id %d on the bus" % pid}), flush=True)
        return 1
    round_trip(app)  # the bridge has seen the listeners before this returns
    print(json.dumps({"ready": app.get_name()}), flush=True)

    def drain():
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    for line in sys.stdin:
        command, _, argument = line.rstrip("\n").partition(" ")
        round_trip(app)  # what the application sent before its answer is here now
        drain()
        if command == "dump":
            nodes = []
            titles = tuple(argument.split("\t")) if argument else None
            for i in range(app.get_child_count()):
                window = app.get_child_at_index(i)
                if window is not None and (titles is None or window.get_name().startswith(titles)):
                    walk(window, [i], None, nodes)
            print(json.dumps({"nodes": nodes}), flush=True)
        elif command == "during_run":
            print(json.dumps(during_run(app, argument)), flush=True)
        elif command == "walk":
            print(json.dumps(walk_alone(app, argument)), flush=True)
        elif command == "events":
            print(json.dumps({"events": seen}), flush=True)
            seen.clear()
        else:
            print(json.dumps({"error": "unknown command " + command}), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
