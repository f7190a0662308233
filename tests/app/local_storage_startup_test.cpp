/*
 * Covers a settings folder that cannot be used at start-up: opening the store there throws
 * StoreUnavailable naming the folder, and reporting that shows a message box and returns a failure
 * status.
 */
#include "app/modules/local_storage/storage.h"
#include "app/startup_failure.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(SessionStoreStartUp, AFolderThatCannotBeWrittenStopsStartUpNamingIt) {
  QTemporaryDir dir;
  LocalStorage::instance().openAt(dir.path());
  // A plain file in the middle of the path makes creating the folder fail whatever the user's
  // permissions are.
  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString unusable = dir.filePath("not-a-folder/selvarinex");

  try {
    LocalStorage::instance().openAt(unusable);
    ADD_FAILURE() << "an unwritable folder was accepted";
  } catch (const StoreUnavailable& unavailable) {
    EXPECT_EQ(unavailable.folder(), unusable);
    EXPECT_EQ(unavailable.text(), "Cannot write to the settings folder " + QDir::toNativeSeparators(unusable));
  }
  // The store that was open stays usable.
  EXPECT_EQ(LocalStorage::instance().nosql().preferences().directory(), QDir(dir.path()).absolutePath());
  LocalStorage::instance().openAt(dir.filePath("fresh"));  // a folder that can be made and written is fine
}

TEST(SessionStoreStartUp, TheUserIsToldWhichFolderAndTheProcessEndsWithAFailure) {
  QString title;
  QString shown;
  // Queued before the blocking call below: the timer fires inside the message box's own event
  // loop, reads the box and accepts it, which lets the call return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    shown = box->text();
    box->accept();
  });
  const int status = reportStoreUnavailable(StoreUnavailable(QStringLiteral("/srv/selvarinex")));
  EXPECT_NE(status, 0);
  EXPECT_EQ(title, "Selvarinex Business");
  EXPECT_EQ(shown, "Cannot write to the settings folder " + QDir::toNativeSeparators("/srv/selvarinex"));
}

}  // namespace
