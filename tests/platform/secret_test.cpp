/*
 * Exercises sealing and opening texts with a key file that belongs to the protector's directory.
 * Texts pass through protect and back through unprotect, which returns an optional, with the text,
 * the key file or its permissions altered in between. Temporary directories keep the tests' keys
 * apart.
 */
#include "platform/secret.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SecretProtector, SealsAndOpensUnderTheUsersKey) {
  QTemporaryDir dir;
  const platform::SecretProtector protector(dir.path());
  const QString secret = QString::fromUtf8("pässwörd-123");
  const QString sealed = protector.protect(secret);
  EXPECT_TRUE(platform::SecretProtector::looksSealed(sealed));
  EXPECT_FALSE(sealed.contains("123"));
  EXPECT_NE(protector.protect(secret), sealed);  // a fresh nonce each time
  EXPECT_EQ(protector.unprotect(sealed), secret);
  EXPECT_EQ(protector.unprotect(protector.protect("")), QString(""));
}

TEST(SecretProtector, KeyFileIsOwnerOnly) {
  QTemporaryDir dir;
  const platform::SecretProtector protector(dir.path());
  protector.protect("x");
  const auto permissions = QFile(protector.keyFilePath()).permissions();
  EXPECT_EQ(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // Opens the key file to other users on purpose: the next protect call must take that right away
  // again and still return a text that opens.
  QFile::setPermissions(protector.keyFilePath(), permissions | QFileDevice::ReadOther);
  const QString sealed = protector.protect("y");
  EXPECT_FALSE(QFile(protector.keyFilePath()).permissions() & QFileDevice::ReadOther);
  EXPECT_EQ(protector.unprotect(sealed), QString("y"));
}

TEST(SecretProtector, DamagedOrForeignTextsOpenToNone) {
  QTemporaryDir dir, otherDir;
  const platform::SecretProtector protector(dir.path()), other(otherDir.path());
  const QString sealed = protector.protect("secret");
  QString tampered = sealed;
  // A character in the middle: the last ones may only carry padding bits.
  tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
  // other holds a different directory's key, so its well-formed text must fail here too; left(12)
  // stands for a text cut short.
  const QString cases[] = {tampered, other.protect("secret"), "secret", "sbx1:", "sbx1:!!!", sealed.left(12)};
  for (const auto& text : cases) EXPECT_EQ(protector.unprotect(text), std::nullopt) << text.toStdString();
  // Without its key file even an undamaged text yields nullopt.
  QFile::remove(protector.keyFilePath());
  EXPECT_EQ(protector.unprotect(sealed), std::nullopt);
}

}  // namespace
