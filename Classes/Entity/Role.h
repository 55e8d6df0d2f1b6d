#pragma once
// One patient of "Config/Role.json".
#include <string>
#include <vector>

#include <rapidjson/document.h>

class Role {
public:
    Role(const rapidjson::Value& element, const std::string& record);
    virtual ~Role() = default;

    int getID() const { return m_nID; }
    bool isLock() const { return m_bLock; }
    void setLock(bool locked) { m_bLock = locked; }
    // Animation ids of the six expressions, indexed by ERoleExpression.
    const std::vector<int>& getAniIDs() const { return m_vAni; }
    // The expression's animation id; 0 (none) and an assertion line for an
    // index outside 0-5, 0 alone for an expression the file left out.
    int getAniID(int index) const;
    const std::string& getClothesImg() const { return m_strClothesImg; }
    const std::string& getUnderwearImg() const { return m_strUnderwearImg; }
    // The tools of the treatment, in panel order.
    const std::vector<int>& getItemID() const { return m_vItemID; }
    const std::string& getClothesYinImg() const { return m_strClothesYinImg; }
    const std::string& getUnderwearYinImg() const { return m_strUnderwearYinImg; }
    const std::string& getCompleteImg() const { return m_strCompleteImg; }

private:
    int m_nID;
    bool m_bLock;
    std::vector<int> m_vAni;
    std::string m_strClothesImg;
    std::string m_strUnderwearImg;
    std::vector<int> m_vItemID;
    std::string m_strClothesYinImg;
    std::string m_strUnderwearYinImg;
    std::string m_strCompleteImg;
};
