#pragma once
// In-window dialogs: a dimmed barrier over the window with the content on a rounded surface.
#include <QDialog>
#include <QPointer>
#include <any>
#include <optional>
#include <qcoro/qcorotask.h>

class QFrame;

class ADialog : public QDialog {
  Q_OBJECT
 public:
  enum class Layout {
    centred,     // a surface shrink-wrapped around the child, with the outer paddings
    fullWindow,  // the child covers the whole window
  };

  ADialog(QWidget* window, QWidget* child, Layout layout = Layout::centred, bool dismissible = true);

  // Closes the dialog with a value for whoever opened it.
  void closeWith(std::any value);
  const std::any& value() const { return value_; }
  QFrame* surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QFrame* surface_;
  Layout layout_;
  bool dismissible_;
  std::any value_;
};

// Closes the dialog holding `inside` (any widget of its content) with `value`.
void closeAdialog(QWidget* inside, std::any value = {});

// Opens `child` in a dialog over the context's window and waits (nested event loop) until it closes;
// gives the value it was closed with, empty when dismissed (outside tap, Escape) or destroyed.
std::any showAdialogAny(QWidget* context, QWidget* child, ADialog::Layout layout = ADialog::Layout::centred);

template <class T>
std::optional<T> showAdialog(QWidget* context, QWidget* child) {
  const std::any value = showAdialogAny(context, child);
  if (const T* typed = std::any_cast<T>(&value)) return *typed;
  return std::nullopt;
}

// The same without a nested event loop, for coroutines.
QCoro::Task<std::any> showAdialogAnyAsync(QWidget* context, QWidget* child,
                                          ADialog::Layout layout = ADialog::Layout::centred);

template <class T>
QCoro::Task<std::optional<T>> showAdialogAsync(QWidget* context, QWidget* child) {
  const std::any value = co_await showAdialogAnyAsync(context, child);
  if (const T* typed = std::any_cast<T>(&value)) co_return *typed;
  co_return std::nullopt;
}

// Dismisses every in-window dialog of the context's window, as a tap outside would.
void dismissAllDialogs(QWidget* context);

// Opens the dialog without waiting; for callers that connect to QDialog::finished themselves. Every
// dialog deletes itself (with its content) from the event loop once it has finished.
ADialog* openAdialog(QWidget* context, QWidget* child, ADialog::Layout layout = ADialog::Layout::centred);
