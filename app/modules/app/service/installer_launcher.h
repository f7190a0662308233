#pragma once
// Starts a downloaded installer. The system's way by default; tests put in their own and check what
// would have run.
#include "platform/provider.h"

#include <QString>

#include <memory>

class InstallerLauncher {
 public:
  virtual ~InstallerLauncher() = default;
  // Starts the installer at `path` without waiting for it; false when it could not be started.
  virtual bool launch(const QString& path) = 0;
};

// Windows runs the installer itself; elsewhere the package opens in the system's package installer.
class SystemInstallerLauncher final : public InstallerLauncher {
 public:
  bool launch(const QString& path) override;
};

inline const Provider<InstallerLauncher> installerLauncherProvider{
    "installerLauncherProvider",
    [](Ref&) -> std::shared_ptr<InstallerLauncher> { return std::make_shared<SystemInstallerLauncher>(); }};
