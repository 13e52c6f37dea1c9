#include "FirstPaint.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <memory>

#include "Spawn.h"

namespace {

// Windows come and go while they are watched; a request on one that is gone is no fault here.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

struct DisplayCloser {
    void operator()(Display* dpy) const { XCloseDisplay(dpy); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    void Add(int x, int y, int cx, int cy)
    {
        if (Empty()) {
            *this = {x, y, x + cx, y + cy};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + cx);
        bottom = std::max(bottom, y + cy);
    }
};

// A shared memory segment as large as the screen, which the server copies window contents into:
// a read-back through the socket took several milliseconds, which would all count as start-up.
class SharedGrab {
public:
    explicit SharedGrab(Display* dpy) : m_dpy(dpy)
    {
        const Screen* screen = DefaultScreenOfDisplay(dpy);
        const size_t size =
            static_cast<size_t>(WidthOfScreen(screen)) * static_cast<size_t>(HeightOfScreen(screen)) * 4;
        m_info.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (m_info.shmid < 0)
            return;
        m_info.shmaddr = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
        // Marked for removal now, the segment goes away with the last process that has it attached.
        shmctl(m_info.shmid, IPC_RMID, nullptr);
        if (m_info.shmaddr == reinterpret_cast<char*>(-1)) {
            m_info.shmaddr = nullptr;
            return;
        }
        m_info.readOnly = False;
        m_attached = XShmAttach(dpy, &m_info);
        XSync(dpy, False);
    }
    ~SharedGrab()
    {
        if (m_attached)
            XShmDetach(m_dpy, &m_info);
        if (m_info.shmaddr)
            shmdt(m_info.shmaddr);
    }
    SharedGrab(const SharedGrab&) = delete;
    SharedGrab& operator=(const SharedGrab&) = delete;

    bool Ready() const { return m_attached; }

    // Reads the area of window into the segment and counts the probe's pixels there; -1 when the
    // window could not be read. readAt is when the server's copy had arrived, before the counting.
    int CountProbePixels(Window window, const XWindowAttributes& attributes, const Area& area, const PaintProbe& probe,
                         double& readAt);

private:
    Display* m_dpy;
    XShmSegmentInfo m_info{};
    bool m_attached = false;
};

unsigned Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return bits >= 8 ? static_cast<unsigned>(value >> (bits - 8)) : static_cast<unsigned>(value << (8 - bits));
}

int CountImagePixels(XImage* image, const PaintProbe& probe)
{
    const int wantR = static_cast<int>((probe.rgb >> 16) & 0xff);
    const int wantG = static_cast<int>((probe.rgb >> 8) & 0xff);
    const int wantB = static_cast<int>(probe.rgb & 0xff);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    int count = 0;
    for (int y = 0; y < image->height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(image->data) + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = direct ? static_cast<unsigned long>(row[4 * x]) |
                                                     (static_cast<unsigned long>(row[4 * x + 1]) << 8) |
                                                     (static_cast<unsigned long>(row[4 * x + 2]) << 16) |
                                                     (static_cast<unsigned long>(row[4 * x + 3]) << 24)
                                               : XGetPixel(image, x, y);
            const int r = static_cast<int>(Channel(pixel, image->red_mask));
            const int g = static_cast<int>(Channel(pixel, image->green_mask));
            const int b = static_cast<int>(Channel(pixel, image->blue_mask));
            if (std::abs(r - wantR) + std::abs(g - wantG) + std::abs(b - wantB) <= probe.tolerance)
                ++count;
        }
    }
    return count;
}

int SharedGrab::CountProbePixels(Window window, const XWindowAttributes& attributes, const Area& area,
                                 const PaintProbe& probe, double& readAt)
{
    XImage* image = XShmCreateImage(m_dpy, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                    m_info.shmaddr, &m_info, static_cast<unsigned>(area.right - area.left),
                                    static_cast<unsigned>(area.bottom - area.top));
    if (!image)
        return -1;
    const bool read = XShmGetImage(m_dpy, window, image, area.left, area.top, AllPlanes);
    readAt = MonotonicSeconds();
    const int count = read ? CountImagePixels(image, probe) : -1;
    // The pixels belong to the segment, not to the image.
    image->data = nullptr;
    XDestroyImage(image);
    return count;
}

// Clips area to the window and the probe's part of it; an unmapped or vanished window has nothing
// to read.
bool ClipToProbe(Display* dpy, Window window, const PaintProbe& probe, Area& area, XWindowAttributes& attributes)
{
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    area.left = std::max({area.left, probe.left, 0});
    area.top = std::max({area.top, probe.top, 0});
    area.right = std::min({area.right, probe.right, attributes.width});
    area.bottom = std::min({area.bottom, probe.bottom, attributes.height});
    return !area.Empty();
}

void KillAndReap(pid_t pid)
{
    kill(pid, SIGKILL);
    WaitSucceeded(pid);
}

}  // namespace

PaintTiming TimeToFirstPaint(const std::vector<std::string>& argv, const PaintProbe& probe, double timeout)
{
    PaintTiming timing;
    DisplayPtr dpy(XOpenDisplay(nullptr));
    if (!dpy) {
        timing.error = "cannot open the X display named by DISPLAY";
        return timing;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy.get(), &damageEvent, &damageError)) {
        timing.error = "the X server has no DAMAGE extension";
        return timing;
    }
    XSetErrorHandler(IgnoreXErrors);
    SharedGrab grab(dpy.get());
    if (!grab.Ready()) {
        timing.error = "cannot share memory with the X server (MIT-SHM)";
        return timing;
    }
    const Window root = DefaultRootWindow(dpy.get());
    // Top-level windows are children of the root (no window manager reparents them under Xvfb).
    XSelectInput(dpy.get(), root, SubstructureNotifyMask);
    XSync(dpy.get(), False);

    const double start = MonotonicSeconds();
    const pid_t pid = SpawnQuiet(argv, "/dev/null");
    if (pid < 0) {
        timing.error = "cannot start " + argv[0];
        return timing;
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));

    std::map<Window, Damage> damages;
    std::map<Window, Area> drawn;
    const double deadline = start + timeout;
    while (!timing.ok) {
        while (XPending(dpy.get())) {
            XEvent event;
            XNextEvent(dpy.get(), &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                // A window is drawn only after it is mapped and exposed, round trips after its creation,
                // so the damage object is in place before the first drawing.
                damages[window] = XDamageCreate(dpy.get(), window, XDamageReportRawRectangles);
                XFlush(dpy.get());
            } else if (event.type == DestroyNotify) {
                damages.erase(event.xdestroywindow.window);
                drawn.erase(event.xdestroywindow.window);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto* notify = reinterpret_cast<const XDamageNotifyEvent*>(&event);
                XDamageSubtract(dpy.get(), notify->damage, None, None);
                drawn[notify->drawable].Add(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
            }
        }
        // The drawing behind a damage report was done before the report was sent, so the moment all
        // reports so far are in bounds the drawing's time from above.
        const double reportsAt = MonotonicSeconds();
        for (auto& [window, area] : drawn) {
            XWindowAttributes attributes{};
            if (area.Empty() || !ClipToProbe(dpy.get(), window, probe, area, attributes)) {
                area = {};
                continue;
            }
            const double grabStart = MonotonicSeconds();
            double grabEnd = 0;
            const int count = grab.CountProbePixels(window, attributes, area, probe, grabEnd);
            area = {};
            if (count >= probe.minPixels) {
                timing.ok = true;
                // Drawing done after those reports would have sent more of them ahead of the grab's reply;
                // with none queued, what the grab found was there when the reports came in.
                timing.seconds = (XQLength(dpy.get()) == 0 ? reportsAt : grabEnd) - start;
                timing.grabSeconds = grabEnd - grabStart;
                timing.cpuSeconds = CpuSecondsOf(pid);
                break;
            }
        }
        if (timing.ok)
            break;
        // Events that came in while a grab waited for its reply are in Xlib's queue, not on the socket.
        if (XQLength(dpy.get()) > 0)
            continue;
        const double now = MonotonicSeconds();
        if (now >= deadline) {
            timing.error = "no window showed the colour within the time limit";
            break;
        }
        pollfd fds[2] = {{ConnectionNumber(dpy.get()), POLLIN, 0}, {pidfd, POLLIN, 0}};
        const int waitMs = static_cast<int>(std::min(1000.0, (deadline - now) * 1000.0)) + 1;
        poll(fds, pidfd >= 0 ? 2 : 1, waitMs);
        if (pidfd >= 0 && (fds[1].revents & POLLIN) && !XPending(dpy.get())) {
            timing.error = "the program ended before its window showed the colour";
            break;
        }
    }
    if (pidfd >= 0)
        close(pidfd);
    KillAndReap(pid);
    return timing;
}
