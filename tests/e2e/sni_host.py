#!/usr/bin/python3
"""A StatusNotifierItem tray for the tests, on the session bus given.

    sni_host.py serve STATE [--no-host]   the watcher and host: owns
                                   org.kde.StatusNotifierWatcher, reads every
                                   registered item as a tray would, and keeps
                                   what it saw in the JSON file STATE; with
                                   --no-host a watcher no tray has joined
                                   until it gets SIGUSR1
    sni_host.py registrations STATE   how many registrations arrived
    sni_host.py items STATE        how many registered items are on the bus
    sni_host.py prop STATE NAME    a property of the last item, as JSON
    sni_host.py signals STATE NAME how often the last item sent that signal
    sni_host.py unchanged STATE NAME  how often that signal came with the
                                   property read again unchanged
    sni_host.py activate STATE     a left click: Activate(0, 0)
    sni_host.py context-menu STATE X Y   ContextMenu(X, Y), as trays that
                                   leave the menu to the item send it
    sni_host.py menu STATE         the last item's menu, one item a line:
                                   id, indented label, properties as JSON
    sni_host.py click STATE LABEL  the menu item with that label clicked

The tray reads properties again after each change signal, as trays do.
Runs with Debian's python3 (python3-dbus, python3-gi).
"""

import json
import os
import sys

import dbus
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"
PROPS_IFACE = "org.freedesktop.DBus.Properties"
WATCHER_PROPERTIES = (
    '<property name="RegisteredStatusNotifierItems" type="as" access="read"/>'
    '<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>'
    '<property name="ProtocolVersion" type="i" access="read"/>')


def plain(value):
    """A D-Bus value as JSON: pictures are summed up, not copied."""
    if isinstance(value, dbus.Array) and value.signature == "(iiay)":
        return [picture(p) for p in value]
    if isinstance(value, dbus.Struct) and len(value) == 4 and isinstance(value[1], dbus.Array):
        return [str(value[0]), plain(value[1]), str(value[2]), str(value[3])]
    if isinstance(value, (dbus.Array, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Int32, dbus.UInt32, dbus.Int64, dbus.UInt64, dbus.Int16,
                          dbus.UInt16, dbus.Byte)):
        return int(value)
    if isinstance(value, dbus.ObjectPath):
        return str(value)
    if isinstance(value, dbus.String):
        return str(value)
    return value


def picture(p):
    width, height, data = int(p[0]), int(p[1]), bytes(p[2])
    return {"width": width, "height": height, "bytes": len(data), "first": data[:4].hex()}


class State:
    def __init__(self, path):
        self.path = path
        self.data = {"registrations": [], "items": {}, "last": None, "hosts": 0}

    def item(self, key):
        return self.data["items"].setdefault(
            key, {"alive": True, "properties": {}, "signals": {}, "unchanged": {}, "reads": {}})

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.data, f, ensure_ascii=False, indent=1)
        os.replace(tmp, self.path)


class Watcher(dbus.service.Object):
    def __init__(self, bus, state, host):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.state = state
        self.host = host
        self.items = {}  # key "service path" -> (service, path, sender)
        self.subscribed = set()
        bus.add_signal_receiver(self.on_owner_changed, "NameOwnerChanged",
                                "org.freedesktop.DBus", "org.freedesktop.DBus")

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        path = "/StatusNotifierItem"
        if service.startswith("/"):
            service, path = sender, service
        key = service + " " + path
        self.state.data["registrations"].append({"service": str(service), "path": path,
                                                 "sender": str(sender)})
        self.state.data["last"] = key
        self.items[key] = (str(service), path, str(sender))
        self.state.item(key)["alive"] = True
        self.state.save()
        self.StatusNotifierItemRegistered(key)
        # Read once the item has its answer, as a tray does.
        GLib.idle_add(self.first_read, key)

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        self.host_joined()

    def host_joined(self):
        self.host = True
        self.state.data["hosts"] += 1
        self.state.save()
        self.StatusNotifierHostRegistered()
        return False

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def watcher_properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(list(self.items), signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self.host),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature="", out_signature="s",
                         path_keyword="object_path", connection_keyword="connection")
    def Introspect(self, object_path, connection):
        # dbus-python lists no properties; a tray's watcher does, and
        # programs read IsStatusNotifierHostRegistered through it.
        xml = super().Introspect(object_path, connection)
        opening = f'<interface name="{WATCHER}">'
        return xml.replace(opening, opening + WATCHER_PROPERTIES)

    @dbus.service.method(PROPS_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.watcher_properties()[name]

    @dbus.service.method(PROPS_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.watcher_properties()

    def first_read(self, key):
        if key in self.items:
            self.read_all(key)
            self.subscribe(key)
            self.state.save()
        return False

    def subscribe(self, key):
        """Hears the item's and its menu's signals, once per item and sender."""
        _, path, sender = self.items[key]
        menu = self.state.item(key)["properties"].get("Menu")
        if (key, sender) in self.subscribed:
            return
        self.subscribed.add((key, sender))

        def on_signal(*args, member=None):
            counts = self.state.item(key)["signals"]
            counts[member] = counts.get(member, 0) + 1
            reread = {"NewIcon": "IconPixmap", "NewToolTip": "ToolTip", "NewTitle": "Title",
                      "NewStatus": "Status"}.get(member)
            if reread and key in self.items:
                before = self.state.item(key)["properties"].get(reread)
                if self.read(key, reread) == before:
                    unchanged = self.state.item(key)["unchanged"]
                    unchanged[member] = unchanged.get(member, 0) + 1
            self.state.save()

        self.bus.add_signal_receiver(on_signal, None, ITEM_IFACE, sender, path,
                                     member_keyword="member")
        if menu:
            self.bus.add_signal_receiver(on_signal, None, MENU_IFACE, sender, menu,
                                         member_keyword="member")

    def read_all(self, key):
        service, path, _ = self.items[key]
        proxy = self.bus.get_object(service, path, introspect=False)
        props = proxy.GetAll(ITEM_IFACE, dbus_interface=PROPS_IFACE)
        entry = self.state.item(key)
        for name, value in props.items():
            entry["properties"][str(name)] = plain(value)
            entry["reads"][str(name)] = entry["reads"].get(str(name), 0) + 1

    def read(self, key, name):
        service, path, _ = self.items[key]
        proxy = self.bus.get_object(service, path, introspect=False)
        value = proxy.Get(ITEM_IFACE, name, dbus_interface=PROPS_IFACE)
        entry = self.state.item(key)
        entry["properties"][name] = plain(value)
        entry["reads"][name] = entry["reads"].get(name, 0) + 1
        return entry["properties"][name]

    def on_owner_changed(self, name, old, new):
        if new:
            return
        for key, (service, _, sender) in list(self.items.items()):
            if name in (service, sender):
                del self.items[key]
                self.state.item(key)["alive"] = False
                self.state.save()
                self.StatusNotifierItemUnregistered(key)


def serve(state_path, host):
    from dbus.mainloop.glib import DBusGMainLoop

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    state = State(state_path)
    watcher = Watcher(bus, state, host)
    # The name last: a program that sees it can register at once.
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    state.save()
    loop = GLib.MainLoop()
    import signal
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, watcher.host_joined)
    loop.run()
    del name, watcher


def load(state_path):
    with open(state_path, encoding="utf-8") as f:
        return json.load(f)


def last_item(data):
    key = data["last"]
    if key is None:
        sys.exit("no item registered")
    return key, data["items"][key]


def item_proxy(data):
    key, _ = last_item(data)
    service, path = key.split(" ", 1)
    return dbus.SessionBus().get_object(service, path)


def menu_proxy(data):
    key, entry = last_item(data)
    service, _ = key.split(" ", 1)
    return dbus.SessionBus().get_object(service, entry["properties"]["Menu"])


def walk(node, depth=0):
    ident, props, children = node
    yield int(ident), depth, plain(props)
    for child in children:
        yield from walk(child, depth + 1)


def layout(data):
    menu = menu_proxy(data)
    menu.AboutToShow(0, dbus_interface=MENU_IFACE)
    _, root = menu.GetLayout(0, -1, [], dbus_interface=MENU_IFACE)
    return menu, list(walk(root))


def main(argv):
    command, state_path = argv[1], argv[2]
    if command == "serve":
        serve(state_path, host="--no-host" not in argv[3:])
        return
    data = load(state_path)
    if command == "registrations":
        print(len(data["registrations"]))
    elif command == "items":
        print(sum(1 for entry in data["items"].values() if entry["alive"]))
    elif command == "prop":
        print(json.dumps(last_item(data)[1]["properties"].get(argv[3]), ensure_ascii=False))
    elif command == "signals":
        print(last_item(data)[1]["signals"].get(argv[3], 0))
    elif command == "unchanged":
        print(last_item(data)[1]["unchanged"].get(argv[3], 0))
    elif command == "activate":
        item_proxy(data).Activate(0, 0, dbus_interface=ITEM_IFACE)
    elif command == "context-menu":
        item_proxy(data).ContextMenu(int(argv[3]), int(argv[4]), dbus_interface=ITEM_IFACE)
    elif command == "menu":
        for ident, depth, props in layout(data)[1]:
            label = props.pop("label", "-" if props.get("type") == "separator" else "")
            print(f"{ident}\t{'  ' * depth}{label}\t{json.dumps(props, ensure_ascii=False)}")
    elif command == "click":
        menu, items = layout(data)
        ids = [ident for ident, _, props in items if props.get("label") == argv[3]]
        if not ids:
            sys.exit(f"no menu item {argv[3]!r}")
        menu.Event(ids[0], "clicked", dbus.Int32(0, variant_level=1), 0,
                   dbus_interface=MENU_IFACE)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
