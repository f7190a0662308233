#pragma once
// The question asked before signing out while sales of this user have not reached the backend.

#include <QString>

// "1 sale has not been sent. Sign out anyway?", "3 sales have not been sent. Sign out anyway?"
inline QString unsentSalesQuestion(int count) {
  return count == 1 ? QStringLiteral("1 sale has not been sent. Sign out anyway?")
                    : QStringLiteral("%1 sales have not been sent. Sign out anyway?").arg(count);
}
