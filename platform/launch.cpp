#include "platform/launch.h"

#include "platform/async_value.h"

#include <QByteArray>
#include <QDebug>

namespace platform {
namespace {

QCoro::Task<> awaitAndLog(QCoro::Task<> task, QByteArray what) {
  try {
    co_await std::move(task);
  } catch (...) {
    qWarning().noquote() << "Background task" << what << "failed:" << describeException(std::current_exception());
  }
}

}  // namespace

void launch(QCoro::Task<> task, const char* what) {
  // Dropping the returned task detaches it: QCoro keeps the coroutine alive until it finishes.
  awaitAndLog(std::move(task), QByteArray(what));
}

}  // namespace platform
