// SPDX-License-Identifier: MIT
// wizard-closer.exe <pages> <installer> [arguments...]
//
// Starts a wizard (the NSIS installer), clicks Next on <pages> pages, then
// Cancel, and confirms, as a person who gives up half-way would; ends with
// the wizard's own status. For the packages' checks under Wine, where
// nobody is there to click. A wizard that has not ended after a minute is
// ended, with status 99.

#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace {

// NSIS's Next button; Cancel is IDCANCEL.
constexpr int NextId = 1;

struct Search {
    DWORD process;
    int button;
    HWND found;
};

// A click on a dialog's button, as the dialog gets it: BM_CLICK may be lost
// when the dialog is not the active window.
void click(HWND dialog, int button)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// A visible top-level window of the process with an enabled `button`.
HWND windowWithButton(DWORD process, int button)
{
    Search search{process, button, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            HWND control = GetDlgItem(window, s->button);
            if (owner == s->process && IsWindowVisible(window) && control &&
                IsWindowVisible(control) && IsWindowEnabled(control)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 3)
        return 98;
    int pages = _wtoi(argv[1]);
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i)
        commandLine += L" " + std::wstring(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 97;
    CloseHandle(process.hThread);

    HWND page = nullptr;
    int clickedAt = 0;
    bool cancelled = false;
    // Ten steps a second until the wizard ends, a minute at most.
    for (int step = 0; step < 600; ++step) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            DWORD status = 0;
            GetExitCodeProcess(process.hProcess, &status);
            CloseHandle(process.hProcess);
            return int(status);
        }
        if (cancelled) {
            // "Do you really want to quit?": yes.
            if (HWND box = windowWithButton(process.dwProcessId, IDYES))
                click(box, IDYES);
            continue;
        }
        HWND wizard = windowWithButton(process.dwProcessId, IDCANCEL);
        if (!wizard)
            continue;
        // Each page is a dialog of its own inside the wizard, made anew.
        HWND shown = FindWindowExW(wizard, nullptr, L"#32770", nullptr);
        if (!shown || !IsWindowVisible(shown))
            continue;
        if (shown == page) {
            // A click that came before the page was ready is lost: again.
            if (step - clickedAt >= 10) {
                clickedAt = step;
                click(wizard, NextId);
            }
            continue;
        }
        if (pages > 0) {
            page = shown;
            clickedAt = step;
            --pages;
            click(wizard, NextId);
        } else {
            cancelled = true;
            click(wizard, IDCANCEL);
        }
    }
    TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
    return 99;
}
