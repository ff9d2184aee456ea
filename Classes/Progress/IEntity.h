#pragma once
// The typed property interface of the game's entities (the hero). The
// destructor is protected and not virtual: entities are never deleted
// through this interface.
namespace Zephra {

class IEntity {
public:
    virtual bool Init() = 0;
    virtual int GetInt(unsigned id) = 0;
    virtual bool SetInt(unsigned id, const int& value) = 0;
    virtual unsigned short GetUShort(unsigned id) = 0;
    virtual bool SetUShort(unsigned id, const unsigned short& value) = 0;
    virtual unsigned char GetByte(unsigned id) = 0;
    virtual bool SetByte(unsigned id, const unsigned char& value) = 0;

protected:
    IEntity() = default;
    ~IEntity() = default;
};

} // namespace Zephra
