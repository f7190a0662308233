/*
 * Checks what a backup archive contains, when a restore is refused, and how scheduled backups are
 * taken and pruned. The archive tests start from one real backup written in SetUp; the damage test
 * spoils it anew for each case, directly or by unpacking, changing and repacking its members, and
 * hands it to restoreBackup and verifyBackup. A refused restore is recognised by a piece of its
 * message, and the target is then examined for traces. The scheduling tests move the server's
 * clock by hand, so hours pass without waiting.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "server/ops/archive_io.h"
#include "server/ops/backup.h"
#include "server/ops/backup_error.h"
#include "server/ops/backup_schedule.h"
#include "server/ops/restore.h"
#include "server/ops/verify_backup.h"
#include "server/store/job_lock.h"
#include "tests/server/backup_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Members = std::map<std::string, std::string>;

constexpr const char* kPicture = "0123456789abcdef0123456789abcdef.png";
// The archive keeps a file of the data folder under "files/" plus its relative path, so
// uploads/<kPicture> on disk is expected under this member name.
const std::string kPictureMember = std::string("files/uploads/") + kPicture;

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Members membersOf(const std::filesystem::path& archive) {
  // Pieces are appended because one member may arrive in several. An entry comes into being when
  // the callback first runs for its name.
  Members members;
  ArchiveReader reader(archive);
  std::string name;
  long long size = 0;
  while (reader.next(name, size)) reader.read([&](std::string_view piece) { members[name].append(piece); });
  return members;
}

// Writes the members as they are, in the order given, as the service would lay out an archive.
void pack(const std::filesystem::path& archive, const Members& members) {
  // O_EXCL below makes open() fail on an existing file, so the old archive has to go first.
  std::filesystem::remove(archive);
  const int descriptor = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  // A failed ASSERT returns from pack() only; the calling test goes on, with the failure recorded.
  ASSERT_GE(descriptor, 0);
  {
    // The inner block ends the writer's life before its descriptor is closed.
    ArchiveWriter writer(descriptor);
    // The map yields names in sorted order. The manifest is held back here and written after all
    // the others.
    for (const auto& [name, bytes] : members)
      if (name != kManifestMember) writer.addBytes(name, bytes);
    // at() throws when the map has no manifest, so pack() cannot build an archive without one; the
    // case that needs such an archive writes it by itself.
    writer.addBytes(std::string(kManifestMember), members.at(std::string(kManifestMember)));
    writer.finish();
  }
  ::close(descriptor);
}

void flipByte(const std::filesystem::path& archive, std::uintmax_t at) {
  std::fstream file(archive, std::ios::in | std::ios::out | std::ios::binary);
  file.seekg(static_cast<std::streamoff>(at));
  const char byte = static_cast<char>(file.get());
  // get() has moved the position on by one, and a file stream needs a seek between reading and
  // writing. Going back to the same offset serves both.
  file.seekp(static_cast<std::streamoff>(at));
  // XOR with 0x20 flips exactly one bit, so the new byte differs from the old whatever it was:
  // 0x41 becomes 0x61, and 0x61 becomes 0x41.
  file.put(static_cast<char>(byte ^ 0x20));
}

// Changes the manifest alone and leaves the other members' bytes as they were, so their listed
// checksums still hold and the edited field is the one thing to object to.
void editManifest(Members& members, const std::function<void(nlohmann::json&)>& change) {
  auto manifest = nlohmann::json::parse(members.at(std::string(kManifestMember)));
  change(manifest);
  members[std::string(kManifestMember)] = manifest.dump();
}

class BackupArchives : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }

  void SetUp() override {
    ServerTest::SetUp();
    // The base set-up can skip the test, and a skip does not leave this function by itself. Going
    // on would use a server that may not have been started.
    if (IsSkipped()) return;
    const auto data = server().dataDir();
    writeFile(data / "uploads" / kPicture, "\x89PNG\r\n\x1a\n a logo");
    writeFile(data / "downloads" / "desktopversion", "1.0.6");
    // Neither belongs in an archive: a signing key left in the folder by mistake, and live reset codes.
    writeFile(data / "downloads" / "release.key", "secret signing key");
    writeFile(data / "outbox" / "1-1.eml", "reset code 123456");
    // The archive lies beside the data folder, not in it, and carries that folder's name so that
    // servers with different data folders get different archives.
    archive_ = data.parent_path() / (data.filename().string() + "-backup.tar.zst");
    writeBackup(server().service().options(), server().database(), archive_, server().clock().nowMs());
  }

  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when archive_ is still empty and there is nothing
    // to remove.
    std::error_code ignored;
    std::filesystem::remove(archive_, ignored);
    ServerTest::TearDown();
  }

  std::filesystem::path archive_;
};

TEST_P(BackupArchives, SoundArchiveVerifiesAndRestoresWithoutSecrets) {
  const Members members = membersOf(archive_);
  EXPECT_TRUE(members.count(kPictureMember));
  EXPECT_TRUE(members.count("files/downloads/desktopversion"));
  for (const auto& [name, bytes] : members) {
    EXPECT_EQ(name.find("release.key"), std::string::npos);
    EXPECT_EQ(name.find("outbox"), std::string::npos);
  }
  // The mask keeps the permission bits and drops the special ones. The rest must equal owner read
  // and write exactly, so one extra bit for group or others fails the test.
  EXPECT_EQ(std::filesystem::status(archive_).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const BackupManifest manifest = verifyBackup(archive_);
  EXPECT_EQ(manifest.engine, GetParam());
  // Nothing has signed up since SetUp took the backup, so the live count can stand for the count
  // at that moment.
  EXPECT_EQ(manifest.rowCounts.at("users"), server().scalar("SELECT COUNT(*) FROM users"));

  RestoreTarget target(GetParam());
  const RestoreReport report = restoreBackup(archive_, target.options(), *quietLogger());
  EXPECT_TRUE(report.countsMatch());
  EXPECT_EQ(readFile(target.folder() / "uploads" / kPicture), readFile(server().dataDir() / "uploads" / kPicture));
  EXPECT_EQ(readFile(target.folder() / "downloads" / "desktopversion"), "1.0.6");
  EXPECT_FALSE(std::filesystem::exists(target.folder() / "downloads" / "release.key"));
  EXPECT_FALSE(std::filesystem::exists(target.folder() / "outbox"));
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM users"), server().scalar("SELECT COUNT(*) FROM users"));
}

struct Damage {
  const char* what;
  std::function<void(const std::filesystem::path& archive)> apply;
  const char* reason;   // part of the refusal's text
  bool verifyRefuses;   // verify-backup reads no migration number: it only checks the archive
};

// Every damaged archive is refused with its reason before anything is written, by restore and by
// verify-backup alike.
TEST_P(BackupArchives, DamagedArchiveIsRefusedBeforeAnythingIsWritten) {
  // The first two cases spoil the compressed file itself. The others repack changed members
  // through ArchiveWriter, so the compression is sound again and the fault has to be found in the
  // contents or the manifest.
  const std::vector<Damage> damages{
      {"one byte in the middle of the file changed",
       [](const auto& archive) { flipByte(archive, std::filesystem::file_size(archive) / 2); }, "damaged", true},
      // Past the tar's end marker: only the compression's own checksum covers it.
      {"the file's last byte changed",
       [](const auto& archive) { flipByte(archive, std::filesystem::file_size(archive) - 1); }, "damaged", true},
      {"one byte of a member changed",
       [](const auto& archive) {
         Members members = membersOf(archive);
         // Byte 3 is the "G" of the picture's first bytes: 0x47 becomes 0x46. The length stays the
         // same, so a comparison of sizes would not notice.
         members[kPictureMember][3] ^= 0x01;
         pack(archive, members);
       },
       "does not match its checksum", true},
      {"a member missing",
       [](const auto& archive) {
         Members members = membersOf(archive);
         members.erase(kPictureMember);
         pack(archive, members);
       },
       "is missing", true},
      {"a member the manifest does not list",
       [](const auto& archive) {
         Members members = membersOf(archive);
         // The manifest is repacked unchanged, so every listed member is present and correct and
         // the additional one is the only deviation.
         members["files/uploads/ffffffffffffffffffffffffffffffff.png"] = "smuggled";
         pack(archive, members);
       },
       "does not list", true},
      {"the manifest missing",
       [](const auto& archive) {
         // Writes the archive without pack(), which insists on a manifest.
         Members members = membersOf(archive);
         members.erase(std::string(kManifestMember));
         std::filesystem::remove(archive);
         const int descriptor = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
         ArchiveWriter writer(descriptor);
         for (const auto& [name, bytes] : members) writer.addBytes(name, bytes);
         writer.finish();
         ::close(descriptor);
       },
       "no manifest.json", true},
      {"a manifest from a newer format",
       [](const auto& archive) {
         Members members = membersOf(archive);
         // One above the current format is the smallest number that counts as newer, which tests
         // the boundary itself.
         editManifest(members, [](nlohmann::json& manifest) { manifest["format"] = kBackupFormat + 1; });
         pack(archive, members);
       },
       "newer server", true},
      {"a database from a newer schema",
       [](const auto& archive) {
         Members members = membersOf(archive);
         editManifest(members, [](nlohmann::json& manifest) { manifest["migration"] = 9999; });
         pack(archive, members);
       },
       "newer than this server knows", false},
  };
  // Each case overwrites archive_, so a sound copy is kept beside it and put back before the next
  // one; damage does not pile up from case to case.
  const auto sound = archive_.string() + ".sound";
  std::filesystem::copy_file(archive_, sound);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::filesystem::copy_file(sound, archive_, std::filesystem::copy_options::overwrite_existing);
    damage.apply(archive_);
    // A new target for each case, so that untouched() speaks of this restore and not of an earlier
    // one.
    RestoreTarget target(GetParam());
    try {
      restoreBackup(archive_, target.options(), *quietLogger());
      // Reached when nothing was thrown. ADD_FAILURE records that and lets the remaining cases
      // run, while an exception of another type leaves the loop and fails the test.
      ADD_FAILURE() << "restored";
    } catch (const BackupRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(damage.reason), std::string::npos) << refusal.what();
    }
    EXPECT_TRUE(target.untouched());
    if (damage.verifyRefuses) {
      EXPECT_THROW(verifyBackup(archive_), BackupRefused);
    }
  }
  std::filesystem::remove(sound);
}

TEST_P(BackupArchives, RestoreIntoAFolderOrDatabaseThatHoldsSomethingIsRefused) {
  RestoreTarget target(GetParam());
  // writeFile also makes the target folder, which a new RestoreTarget has only named. On
  // PostgreSQL the database is still empty, so the folder is the only ground for refusal.
  writeFile(target.folder() / "notes.txt", "keep me");
  try {
    restoreBackup(archive_, target.options(), *quietLogger());
    ADD_FAILURE() << "restored into a folder holding a file";
  } catch (const BackupRefused& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("is not empty"), std::string::npos) << refusal.what();
  }
  EXPECT_EQ(readFile(target.folder() / "notes.txt"), "keep me");
  // Counts the folder's entries: one means that the note is there and the restore added nothing
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.folder()), std::filesystem::directory_iterator()), 1);

  if (GetParam() != Engine::Postgres) return;
  // The live database itself as the target: it holds tables.
  RestoreTarget intoLive(GetParam());
  // The folder of this target is new, so the live database put in here is the only thing that can
  // be objected to.
  ServerOptions options = intoLive.options();
  options.databaseUrl = server().service().options().databaseUrl;
  const long long users = server().scalar("SELECT COUNT(*) FROM users");
  try {
    restoreBackup(archive_, options, *quietLogger());
    ADD_FAILURE() << "restored into a database holding tables";
  } catch (const BackupRefused& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("already holds tables"), std::string::npos) << refusal.what();
  }
  // The folder must not even have been made, which shows that the database is examined before the
  // restore starts on the files.
  EXPECT_FALSE(std::filesystem::exists(intoLive.folder()));
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM users"), users);
}

SELVARINEX_ON_BOTH_ENGINES(BackupArchives);

class ScheduledBackups : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override {
    return {.seedDemoAccounts = true, .adjust = [](ServerOptions& options) {
              options.backupDir = options.dataDir / "backups";
              options.backupEveryMs = kHourMs;
              options.backupKeep = 3;
            }};
  }

  // Lists every entry of the backup folder, not archives alone, so a file left behind or wrongly
  // removed shows up in the comparison. Directory order is unspecified, hence the sort.
  std::vector<std::string> archives() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(server().dataDir() / "backups"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Five backups an hour apart with three to keep: the three newest stay, files of other names are
// left alone, and a backup that is not due yet is not taken.
TEST_P(ScheduledBackups, KeepExactlyTheNewestN) {
  BackupScheduler& scheduler = *server().service().backupScheduler();
  // Placed before the first backup, so the note is there during every pruning. writeFile makes the
  // folder if need be.
  writeFile(server().dataDir() / "backups" / "operator-notes.txt", "mine");
  std::vector<std::string> written;
  for (int hour = 0; hour < 5; ++hour) {
    const auto archive = scheduler.runIfDue();
    ASSERT_TRUE(archive) << "hour " << hour << "\n" << server().logText();
    written.push_back(archive->filename().string());
    // The clock has not moved since the backup above, so this second call must find nothing due.
    EXPECT_FALSE(scheduler.runIfDue()) << "taken again within the hour";
    // Exactly the configured interval, so the next round also tests that a backup is due at the
    // full hour and not only after it.
    server().clock().advance(std::chrono::hours(1));
  }
  // With three to keep, the fourth backup pushes out written[0] and the fifth written[1]. The
  // expected order relies on archive names sorting by time and after "operator-notes.txt".
  EXPECT_EQ(archives(), (std::vector<std::string>{"operator-notes.txt", written[2], written[3], written[4]}));
  // Pruning removes files, not history: five successful runs stay recorded although three archives
  // remain.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM backup_runs WHERE succeeded = 1"), 5);
  EXPECT_NO_THROW(verifyBackup(server().dataDir() / "backups" / written[4]));
}

// Of several processes on one PostgreSQL database, the one holding the job takes the backup; the
// others leave it.
TEST_P(ScheduledBackups, AnotherProcessHoldingTheJobTakesIt) {
  if (GetParam() != Engine::Postgres) GTEST_SKIP() << "one process serves a SQLite file";
  BackupScheduler& scheduler = *server().service().backupScheduler();
  {
    // A separate Database with its own connection plays the other process.
    Database otherProcess(DatabaseTarget::postgres(server().service().options().databaseUrl), 1);
    Connection connection = otherProcess.connect();
    // The lock is held as long as this object lives, so it has to stay in scope across the call to
    // runIfDue().
    const auto held = JobLock::tryTake(connection, kScheduledBackupJob);
    ASSERT_TRUE(held);
    EXPECT_FALSE(scheduler.runIfDue());
  }
  // The block's end has released the lock. The attempt that was turned away must not count as a
  // run, or no backup would be due here.
  EXPECT_TRUE(scheduler.runIfDue());
}

SELVARINEX_ON_BOTH_ENGINES(ScheduledBackups);

}  // namespace
}  // namespace selvarinex::server::testing
