/*
 * Fills one animation record from a JSON element, passing the record name along to each JsonField
 * read.
 */
#include "Entity/Ani.h"

#include "Entity/JsonField.h"

Ani::Ani(const rapidjson::Value& e, const std::string& record)
    : m_nID(JsonField::readInt(e, "ID", record)),
      m_strFilePath(JsonField::readString(e, "FilePath", record)),
      m_strFileName(JsonField::readString(e, "FileName", record)),
      m_strAniName(JsonField::readString(e, "AniName", record)) {}
