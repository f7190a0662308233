#pragma once
// The preferences folder cannot be written. Nothing of a session would be kept, and the router, which
// reads the stored user, would send a user who just signed in straight back to the sign-in screen.

#include <QString>

#include <stdexcept>

class StoreUnavailable : public std::runtime_error {
 public:
  explicit StoreUnavailable(QString folder);

  const QString& folder() const { return folder_; }
  // What the user is told: the folder that cannot be written.
  QString text() const;

 private:
  QString folder_;
};
