/*
 * Drives another process's window over one Xlib connection: it finds the window by process and
 * title, sends it input and close requests, and reads its pixels back. Callers check IsOpen first,
 * since the methods hand the connection to Xlib without a null check. A window can vanish between
 * two requests, so X errors are swallowed by a handler and failures are read from each call's
 * result instead. Requests that expect no answer are flushed, as they would otherwise wait in
 * Xlib's output buffer.
 */
#include "X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
// Windows of other tests on the same display may vanish while the tree is walked.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the whole test process; the value returned here is ignored.
    return 0;
}

Atom Intern(Display* display, const char* name)
{
    // False creates the atom if the server does not know it yet, so a name nobody has used still
    // gets a valid atom.
    return XInternAtom(display, name, False);
}

bool HasTestExtension(Display* const display)
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display, &event, &error, &major, &minor) != 0;
}

// The raw items of a property of the given type; empty when the window has none.
std::string ReadProperty(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long itemCount = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer value is cut.
    // False keeps the property on the window.
    const int result = XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                                          &actualFormat, &itemCount, &bytesAfter, &data);
    std::string value;
    if (result == Success && data != nullptr && actualType == type)
    {
        // Xlib hands 32-bit items over as longs.
        const size_t itemSize = actualFormat == 32 ? sizeof(long) : static_cast<size_t>(actualFormat / 8);
        // An 11-letter title of format 8 gives 11 bytes; one 32-bit item gives 8 bytes where long
        // has 8, not 4.
        value.assign(reinterpret_cast<const char*>(data), itemCount * itemSize);
    }
    // Xlib may allocate the buffer even when the type did not match, so it is freed outside the
    // check above.
    if (data != nullptr)
    {
        XFree(data);
    }
    return value;
}

std::optional<pid_t> WindowPid(Display* display, Window window)
{
    const std::string value = ReadProperty(display, window, Intern(display, "_NET_WM_PID"), XA_CARDINAL);
    // Also covers a window without the property, whose value is empty; its empty result then
    // equals no pid in FindBelow.
    if (value.size() < sizeof(long))
    {
        return std::nullopt;
    }
    long pid = 0;
    value.copy(reinterpret_cast<char*>(&pid), sizeof pid);
    return static_cast<pid_t>(pid);
}

std::string WindowTitle(Display* display, Window window)
{
    // The UTF-8 title comes first; the older WM_NAME is asked for only when that one is missing or
    // empty.
    const std::string utf8 =
        ReadProperty(display, window, Intern(display, "_NET_WM_NAME"), Intern(display, "UTF8_STRING"));
    return utf8.empty() ? ReadProperty(display, window, XA_WM_NAME, XA_STRING) : utf8;
}

// A colour channel under the visual's mask, whatever the mask's position and width; found once per capture,
// so that a picture costs no more than one pass over its pixels.
class ChannelMask
{
public:
    explicit ChannelMask(const unsigned long mask) : m_Mask(mask)
    {
        // Without a set bit the loop below would never end. The largest value stays 0, which Of
        // takes as "no such channel" and so avoids dividing by zero.
        if (m_Mask == 0)
        {
            return;
        }
        while (((m_Mask >> m_Shift) & 1) == 0)
        {
            ++m_Shift;
        }
        // For the mask 0xF800 the shift is 11 and the largest value 31.
        m_Largest = m_Mask >> m_Shift;
    }

    // The channel's 8 bits in the pixel.
    uint8_t Of(const unsigned long pixel) const
    {
        // Scales to the full 0-255 range: with a largest value of 31, 31 becomes 255 and 16
        // becomes 4080 / 31 = 131.
        return m_Largest == 0 ? 0 : static_cast<uint8_t>(((pixel & m_Mask) >> m_Shift) * 255 / m_Largest);
    }

private:
    unsigned long m_Mask = 0;
    unsigned int m_Shift = 0;
    unsigned long m_Largest = 0;
};

// Depth first: each child is compared before its own subtree is searched, and the first match ends
// the walk. The parent itself is not compared.
std::optional<Window> FindBelow(Display* display, Window parent, pid_t pid, const std::string& title)
{
    Window root = 0;
    Window grandparent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    // Zero means the query failed, for instance because the window has just gone; only this
    // subtree is given up and the caller goes on with the next sibling.
    if (XQueryTree(display, parent, &root, &grandparent, &children, &childCount) == 0)
    {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int index = 0; index < childCount && !found; ++index)
    {
        const Window child = children[index];
        if (WindowPid(display, child) == pid && WindowTitle(display, child) == title)
        {
            found = child;
        }
        else
        {
            found = FindBelow(display, child, pid, title);
        }
    }
    if (children != nullptr)
    {
        XFree(children);
    }
    return found;
}
} // namespace

X11Display::X11Display() : m_Display(XOpenDisplay(nullptr))
{
    // The handler belongs to the process, not to this connection, so it holds for all connections
    // and stays after this object is gone.
    XSetErrorHandler(IgnoreXError);
}

X11Display::~X11Display()
{
    if (m_Display != nullptr)
    {
        XCloseDisplay(m_Display);
    }
}

std::optional<X11WindowId> X11Display::FindWindow(pid_t pid, const std::string& title) const
{
    return FindBelow(m_Display, DefaultRootWindow(m_Display), pid, title);
}

void X11Display::SendDeleteWindow(X11WindowId window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(m_Display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern(m_Display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which decides itself what to do about it.
    XSendEvent(m_Display, window, False, NoEventMask, &event);
    XFlush(m_Display);
}

void X11Display::Focus(X11WindowId window) const
{
    XRaiseWindow(m_Display, window);
    // The server refuses the focus to a window that is not viewable; that error is swallowed and
    // the focus stays where it was.
    XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
    XFlush(m_Display);
}

bool X11Display::SendKey(const std::string& keyName, bool down) const
{
    if (!HasTestExtension(m_Display))
    {
        return false;
    }
    const KeySym symbol = XStringToKeysym(keyName.c_str());
    // Real key codes start at 8, so 0 can stand for both an unknown name and a symbol that no key
    // of the current layout carries.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_Display, symbol);
    if (code == 0)
    {
        return false;
    }
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so the
    // event is made at once.
    XTestFakeKeyEvent(m_Display, code, down ? True : False, CurrentTime);
    XFlush(m_Display);
    return true;
}

bool X11Display::SendPointerMotion(const int dx, const int dy) const
{
    if (!HasTestExtension(m_Display))
    {
        return false;
    }
    XTestFakeRelativeMotionEvent(m_Display, dx, dy, CurrentTime);
    XFlush(m_Display);
    return true;
}

bool X11Display::SendButton(const unsigned int button, const bool down) const
{
    if (!HasTestExtension(m_Display))
    {
        return false;
    }
    XTestFakeButtonEvent(m_Display, button, down ? True : False, CurrentTime);
    XFlush(m_Display);
    return true;
}

std::optional<WindowPicture> X11Display::Capture(const X11WindowId window) const
{
    XWindowAttributes attributes{};
    // GL windows under Xvfb get a direct-colour visual, whose colour map is the identity there.
    if (XGetWindowAttributes(m_Display, window, &attributes) == 0 || attributes.map_state != IsViewable ||
        attributes.visual == nullptr ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
    {
        return std::nullopt;
    }
    // The window may have gone or moved partly off the screen since its attributes were read; the
    // request then fails and gives null.
    XImage* const image = XGetImage(m_Display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                                    static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        return std::nullopt;
    }
    const ChannelMask red(attributes.visual->red_mask);
    const ChannelMask green(attributes.visual->green_mask);
    const ChannelMask blue(attributes.visual->blue_mask);
    WindowPicture picture{image->width, image->height, {}};
    // Sized up front at three bytes per pixel, 640 x 480 giving 921600, so the write pointer below
    // ends exactly at the end.
    picture.rgb.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3);
    uint8_t* out = picture.rgb.data();
    for (int y = 0; y < image->height; ++y)
    {
        for (int x = 0; x < image->width; ++x)
        {
            // XGetPixel takes care of the image's depth, byte order and row padding, which leaves
            // only the channel masks to apply.
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = red.Of(pixel);
            *out++ = green.Of(pixel);
            *out++ = blue.Of(pixel);
        }
    }
    // Frees the pixel data along with the image, so everything needed must be in the picture by
    // now.
    XDestroyImage(image);
    return picture;
}
