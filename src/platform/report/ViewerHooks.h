#pragma once
#include <functional>

class QPrinter;

namespace zv::report {

class FrmReportViewer;

// The print and printer set-up dialogs of the viewer.
enum class PrintDialog { PrinterSetup, Print };

// What tests and benchmarks replace in a viewer, handed to it when it is made:
// the modal showing of a loaded report (the hook gets the viewer, all set up),
// the print dialogs (the hook answers whether the dialog was accepted), and
// whether the build waits before its next slice (while the hook answers true
// no further page is laid out, so a test sees the viewer with pages still to
// come however fast the machine is). Empty: the viewer shows itself and its
// dialogs, and builds on.
struct ViewerHooks {
    std::function<void(FrmReportViewer &)> modal;
    std::function<bool(PrintDialog, QPrinter &)> printDialog;
    std::function<bool()> holdBuild;
};

} // namespace zv::report
