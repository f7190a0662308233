/*
 * Gives each kind of backend failure its own prefix and fixes the what() text at construction.
 */
#include "app/modules/networking/apis/custom_exception.h"

#include <utility>

// Members are initialised in the order they are declared, so m_message and m_prefix must stay
// declared ahead of m_text, which is built from them.
CustomException::CustomException(QString message, QString prefix)
    : m_message(std::move(message)), m_prefix(std::move(prefix)), m_text(toString().toStdString()) {}

FetchDataException::FetchDataException(QString message, QString answerBody)
    : CustomException(std::move(message), QStringLiteral("Error During Communication:\n")),
      m_answerBody(std::move(answerBody)) {}

BadRequestException::BadRequestException(QString message)
    : CustomException(std::move(message), QStringLiteral("Invalid Request: ")) {}

UnauthorisedException::UnauthorisedException(QString message)
    : CustomException(std::move(message), QStringLiteral("Unauthorised: ")) {}
