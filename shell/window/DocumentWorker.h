#pragma once

#include <atomic>
#include <functional>

class ProgressDialog;

// What a worker may do with the progress dialog of the GUI thread: move its bar and see whether
// the user pressed Cancel. Calls are queued to the dialog; the worker never touches a widget.
class WorkerProgress {
public:
    explicit WorkerProgress(ProgressDialog& dialog) : dialog_(dialog) {}

    void SetRange(int low, int high);
    void SetPosition(int position);
    // The bar filled in steps before the work starts, as saves and loads show it.
    void FillBeforeWork();
    bool IsCancelled() const { return cancelled_.load(); }

private:
    friend int RunWithProgress(ProgressDialog&, const std::function<int(WorkerProgress&)>&);

    ProgressDialog& dialog_;
    std::atomic<bool> cancelled_{false};
};

// Runs the work on a worker thread while the GUI thread runs the dialog modally; the worker
// closes the dialog when the work has ended. Returns the work's result once the thread has ended.
// The dialog's modal loop keeps timers and painting going meanwhile; whatever the work owns must
// be guarded by the caller's busy flag.
int RunWithProgress(ProgressDialog& dialog, const std::function<int(WorkerProgress&)>& work);
