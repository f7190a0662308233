#pragma once
// The failures of a backend call. Callers tell them apart by type: an UnauthorisedException during
// the silent sign-in signs the user out, and the sign-in screen words its toast after it.

#include <QString>

#include <exception>
#include <string>

class CustomException : public std::exception {
 public:
  CustomException(QString message, QString prefix);

  const QString& message() const { return m_message; }
  const QString& prefix() const { return m_prefix; }
  // The prefix immediately followed by the message.
  QString toString() const { return m_prefix + m_message; }
  const char* what() const noexcept override { return m_text.c_str(); }

 private:
  QString m_message;
  QString m_prefix;
  std::string m_text;  // toString() in UTF-8, kept for what()
};

// No answer (the connection could not be made or broke), or an answer with a status we do not accept;
// `answerBody` is the body of a 429 or 503 answer, whose {"message"} says why and for how long.
class FetchDataException : public CustomException {
 public:
  explicit FetchDataException(QString message, QString answerBody = {});

  const QString& answerBody() const { return m_answerBody; }

 private:
  QString m_answerBody;
};

// 400: the backend refused the request; the message is its body as received.
class BadRequestException : public CustomException {
 public:
  explicit BadRequestException(QString message);
};

// 401 or 403: a wrong password or a token that is no longer (or never was) good enough.
class UnauthorisedException : public CustomException {
 public:
  explicit UnauthorisedException(QString message);
};
