#pragma once

#include <QDialog>
#include <QWidget>

namespace framework {

class CDialog;
class CWnd;

// The Qt window of a running CDialog. Every way of closing it goes through the dialog's commands:
// the close box is the system command SC_CLOSE, reject() the Cancel command; only EndDialog
// closes it for real.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(CDialog& dialog, QWidget* parent, Qt::WindowFlags flags);

    CDialog& Dialog() const { return dialog_; }

    // Hides the window and ends its exec() with this result.
    void End(int result);

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CDialog& dialog_;
    bool ending_ = false;
};

// As the dialog manager does when a modal dialog or box ends: its owner takes the activation back,
// and with it the keys, also where no window manager would give it.
void ReturnActivation(QWidget* owner);

// The area below the menu bar, where the controls sit and PaintWindow paints.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    ClientArea(CDialog& dialog, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDialog& dialog_;
};

} // namespace framework
