#pragma once
// Built-in settings of the application: where the backend and its companions live, the feedback
// project, support contacts, fixed payment references and the installed version.
//
// Each value comes from, in rising priority: the built-in default (a server on this machine), the
// file "selvarinex.ini" beside the preferences file (key as named below), and the environment
// variable SELVARINEX_<KEY in capitals> (for example SELVARINEX_BASE_URL). Addresses left at their
// default follow the host of base_url, so pointing base_url at a server moves them all.

#include <QProcessEnvironment>
#include <QString>

struct AppConfig {
  QString baseUrl;             // base_url: the REST API, ending in "/api"; request paths start with "/"
  QString messagesBaseUrl;     // messages_base_url: ends in "/message/"; the business id follows
  QString imageUploadHost;     // image_upload_host: the upload path "/api/upload_image" follows
  QString updateFilesFolder;   // update_files_folder: ends in "/"; "desktopversion", "app.exe" follow
  QString advertContentHost;   // advert_content_host: "/assets/1.png" and so on follow
  QString marketingSite;       // marketing_site: the home page; "/terms-and-conditions", "/privacy" follow
  QString webOriginRoot;       // web_origin_root: the business web origin's root URL, ending in "/"
  QString feedbackProjectId;   // feedback_project_id: 22 characters
  QString feedbackSecret;      // feedback_secret: 32 characters
  QString supportEmail;        // support_email
  QString supportPhone;        // support_phone
  QString posPaymentRef;       // pos_payment_ref: UUID text sent with every counter sale
  QString purchasePaymentRef;  // purchase_payment_ref: "word_" and 12 hex digits, sent with purchases
  QString version;             // version: the installed version, "1.0.5"
  QString installerPublicKey;  // installer_public_key: base64 Ed25519 key that signs update installers;
                               // empty means downloaded installers are never offered

  // Reads the overrides from the given INI file (absent is fine) and environment.
  static AppConfig load(const QString& iniFile, const QProcessEnvironment& environment);
  // The settings of this process: "selvarinex.ini" in the preferences folder and the process
  // environment, read once on first use.
  static const AppConfig& instance();
  // Path of the overrides file in the preferences folder.
  static QString overridesFile();
};
