// SPDX-License-Identifier: MIT
// Response benchmark, measured from outside the program as a user meets it:
// launches the program on the X display, clicks its buttons with real pointer
// events through XTEST, and takes the time from the click until the answer's
// message box has its pixels on the session. That moment is the first DAMAGE
// report on the box's own window: the window has no background of its own,
// so nothing is drawn into it before the program flushes the painted box.
// The box is closed with Enter and the next click follows an idle pause. The
// first click after each launch is reported on its own, since it pays for
// what the program sets up for its first box.
//
//   click_bench PROGRAM [LAUNCHES] [CLICKS]
//
// LAUNCHES (default 5) launches, each with one first click on the empty CPF
// row ("Erro"), then a valid CPF and a CNPJ that is not typed in and CLICKS
// (default 20) later clicks alternating between the rows. Needs DISPLAY, and
// is meant to run with a window manager, as a desktop has one.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

constexpr long long msNs = 1'000'000;

pid_t launched = 0;

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "click_bench: %s\n", what.c_str());
    if (launched > 0) {
        kill(launched, SIGTERM);
        waitpid(launched, nullptr, 0);
    }
    std::exit(1);
}

// Windows go away while they are looked at (boxes close, frames are torn
// down); the errors that follow are expected and carry no news.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

struct TopLevel
{
    long long createdNs = 0;
    long long firstDamageNs = -1;
    std::string title;
};

class XSession
{
public:
    XSession()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            die("cannot open the X display (is DISPLAY set?)");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
            die("the X server has no XTEST extension");
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            die("the X server has no DAMAGE extension");
        XSetErrorHandler(ignoreErrors);
        m_root = DefaultRootWindow(m_display);
        m_netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
        // Every new top-level window is reported, so that a box's window is
        // watched for damage from the moment it exists, long before the
        // program can paint it.
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }

    ~XSession() { XCloseDisplay(m_display); }

    // Handles the events that arrive until the deadline or until done()
    // holds; says whether it held.
    template <typename Done>
    bool pumpUntil(long long deadlineNs, Done done)
    {
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                handle(event);
            }
            if (done())
                return true;
            const long long left = deadlineNs - monotonicNs();
            if (left <= 0)
                return false;
            pollfd fd{ ConnectionNumber(m_display), POLLIN, 0 };
            poll(&fd, 1, int(std::min(left / msNs + 1, 50LL)));
        }
    }

    void idle(long long ns)
    {
        pumpUntil(monotonicNs() + ns, [] { return false; });
    }

    // The painted top-level window with this title made after the given
    // time, or None.
    Window painted(const std::vector<std::string> &titles, long long sinceNs) const
    {
        for (const auto &[window, top] : m_windows) {
            if (top.firstDamageNs >= 0 && top.createdNs >= sinceNs
                && std::find(titles.begin(), titles.end(), top.title) != titles.end())
                return window;
        }
        return None;
    }

    long long firstDamageNs(Window window) const { return m_windows.at(window).firstDamageNs; }
    bool exists(Window window) const { return m_windows.count(window) != 0; }

    void moveTo(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = None;
        XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XFlush(m_display);
    }

    void click()
    {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

    void key(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

    void type(const char *digits)
    {
        for (const char *c = digits; *c; ++c)
            key(XK_0 + (*c - '0'));
    }

    // Asks the window to close, as its title bar's close button does.
    void close(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // Watches the window's own structure, so that its end is reported
    // wherever the window manager has put it.
    void watch(Window window)
    {
        XSelectInput(m_display, window, StructureNotifyMask);
        XFlush(m_display);
    }

private:
    void handle(const XEvent &event)
    {
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root) {
            const Window window = event.xcreatewindow.window;
            // A new client may be handed the window ids of one gone before.
            m_windows[window] = TopLevel();
            m_windows[window].createdNs = monotonicNs();
            XDamageCreate(m_display, window, XDamageReportNonEmpty);
            XFlush(m_display);
        } else if (event.type == DestroyNotify || event.type == UnmapNotify) {
            m_windows.erase(event.type == DestroyNotify ? event.xdestroywindow.window
                                                        : event.xunmap.window);
        } else if (event.type == m_damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            const auto found = m_windows.find(damage.drawable);
            if (found != m_windows.end() && found->second.firstDamageNs < 0) {
                found->second.firstDamageNs = monotonicNs();
                found->second.title = title(damage.drawable);
            }
        }
    }

    std::string title(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        std::string text;
        if (XGetWindowProperty(m_display, window, m_netWmName, 0, 1024, False, AnyPropertyType,
                               &type, &format, &items, &after, &data)
                    == Success
            && data) {
            text.assign(reinterpret_cast<const char *>(data), items);
            XFree(data);
        }
        return text;
    }

    Display *m_display = nullptr;
    Window m_root = None;
    Atom m_netWmName = None;
    int m_damageEvent = 0;
    std::map<Window, TopLevel> m_windows;
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

const std::vector<std::string> windowTitle{ "Componente DOKV" };
const std::vector<std::string> boxTitles{ "Erro", "CPF Verdadeiro", "CPF Falso", "CNPJ Verdadeiro",
                                          "CNPJ Falso" };

// Places on the form, in its own coordinates: the middle of each control.
constexpr int buttonX = 151 + 37, cpfY = 32 + 12, cnpjY = 80 + 12, editX = 24 + 60;

int unfocusedBoxes = 0;

// Clicks the row's button and returns the milliseconds until its box was
// painted; then closes the box with Enter.
double clickToBox(XSession &session, Window form, int y)
{
    session.moveTo(form, buttonX, y);
    // The button's hover look is drawn before the click, as under a hand.
    session.idle(50 * msNs);
    const long long start = monotonicNs();
    session.click();
    Window box = None;
    if (!session.pumpUntil(start + 5000 * msNs, [&] {
            box = session.painted(boxTitles, start);
            return box != None;
        }))
        die("no message box was painted within 5 s of a click");
    const double ms = double(session.firstDamageNs(box) - start) / 1e6;

    session.watch(box);
    session.key(XK_Return);
    const auto closed = [&] { return !session.exists(box); };
    if (!session.pumpUntil(monotonicNs() + 1000 * msNs, closed)) {
        // The window manager kept the keyboard focus elsewhere.
        ++unfocusedBoxes;
        session.close(box);
        if (!session.pumpUntil(monotonicNs() + 5000 * msNs, closed))
            die("the message box did not close");
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [LAUNCHES] [CLICKS]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const int launches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int clicks = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    // Between clicks the program has nothing to do, as between a person's.
    const long long pause = 200 * msNs;

    XSession session;
    std::vector<double> first, later;
    std::printf("%6s %12s %14s %11s %11s\n", "launch", "first ms", "later median", "later p99",
                "later max");
    for (int launch = 1; launch <= launches; ++launch) {
        const long long started = monotonicNs();
        std::string programCopy = program;
        char *args[] = { programCopy.data(), nullptr };
        if (posix_spawn(&launched, program.c_str(), nullptr, nullptr, args, environ) != 0)
            die("cannot start " + program);

        Window form = None;
        if (!session.pumpUntil(started + 30'000 * msNs, [&] {
                form = session.painted(windowTitle, started);
                return form != None;
            }))
            die(program + " showed no window within 30 s");
        // The first click comes once the window has been on the screen a
        // while, as a person's would.
        session.idle(500 * msNs);
        first.push_back(clickToBox(session, form, cpfY));
        session.idle(pause);

        // A valid CPF ("CPF Verdadeiro", information icon) and a CNPJ that is
        // not valid ("CNPJ Falso", error icon).
        session.moveTo(form, editX, cpfY);
        session.click();
        session.type("12345678909");
        session.moveTo(form, editX, cnpjY);
        session.click();
        session.type("11222333000180");
        session.idle(pause);

        std::vector<double> thisLaunch;
        for (int i = 0; i < clicks; ++i) {
            thisLaunch.push_back(clickToBox(session, form, i % 2 ? cnpjY : cpfY));
            session.idle(pause);
        }
        later.insert(later.end(), thisLaunch.begin(), thisLaunch.end());
        std::printf("%6d %12.2f %14.2f %11.2f %11.2f\n", launch, first.back(),
                    percentile(thisLaunch, 0.5), percentile(thisLaunch, 0.99),
                    *std::max_element(thisLaunch.begin(), thisLaunch.end()));
        std::fflush(stdout);

        kill(launched, SIGTERM);
        waitpid(launched, nullptr, 0);
        launched = 0;
        session.idle(pause);
    }

    std::printf("click to painted box: first click after launch, median of %d: %.2f ms "
                "(max %.2f ms); %zu later clicks: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                launches, percentile(first, 0.5), *std::max_element(first.begin(), first.end()),
                later.size(), percentile(later, 0.5), percentile(later, 0.99),
                *std::max_element(later.begin(), later.end()));
    if (unfocusedBoxes)
        std::printf("%d boxes had no keyboard focus and were closed through the window manager\n",
                    unfocusedBoxes);
    std::printf("summary response_first_ms %.2f\n", percentile(first, 0.5));
    std::printf("summary response_first_max_ms %.2f\n",
                *std::max_element(first.begin(), first.end()));
    std::printf("summary response_median_ms %.2f\n", percentile(later, 0.5));
    std::printf("summary response_p99_ms %.2f\n", percentile(later, 0.99));
    return 0;
}
