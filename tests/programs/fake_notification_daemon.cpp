// A desktop notification daemon for the tests: owns org.freedesktop.Notifications on the session
// bus it is given and prints one line per notification it is asked to show ("NOTIFY summary|body"),
// after "READY" once it owns the name.
#include <gio/gio.h>

#include <cstdio>

namespace {

// GDBus checks incoming calls against this description, so a call with an undeclared method or the
// wrong argument types is refused before OnCall runs. The order of the arg elements fixes the
// indexes OnCall reads.
const char* kInterface =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "</interface></node>";

// Each branch must answer the invocation exactly once, with a tuple matching the method's declared
// out arguments. The last branch serves GetCapabilities, the one declared method left.
void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* args,
            GDBusMethodInvocation* invocation, gpointer) {
  if (g_strcmp0(method, "Notify") == 0) {
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    // Indexes count from zero, so 3 and 4 are the fourth and fifth of Notify's eight inputs. The
    // "&s" format borrows the text from args, so nothing is freed here.
    g_variant_get_child(args, 3, "&s", &summary);
    g_variant_get_child(args, 4, "&s", &body);
    std::printf("NOTIFY %s|%s\n", summary, body);
    // Stdout to a pipe is block buffered; without the flush a waiting test would not see the line.
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
  } else if (g_strcmp0(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "tarvik", "1", "1.2"));
  } else {
    // The "^as" format finds the end of the array by its null entry.
    const gchar* caps[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  }
}

void OnAcquired(GDBusConnection* connection, const gchar*, gpointer data) {
  auto* info = static_cast<GDBusNodeInfo*>(data);
  static GDBusInterfaceVTable vtable{};
  // The interface declares no properties, so the property handlers stay null.
  vtable.method_call = OnCall;
  g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, nullptr,
                                    nullptr, nullptr);
  std::printf("READY\n");
  std::fflush(stdout);
}

}  // namespace

int main() {
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, OnAcquired, nullptr,
                 nullptr, info, nullptr);
  // Callbacks are dispatched from this loop, and nothing quits it, so the program serves until it
  // is stopped from outside.
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
  return 0;
}
