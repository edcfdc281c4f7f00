#pragma once
#include <QByteArray>
#include <cstdint>

class CPlaxObject;

// The part of every object record that all kinds share: type code, flags, box, rotation,
// colours, gradient, outline. Each kind's record appends its own fields after it.

// Appends the common part of obj's record (always the current layout). With bTmpl a colour
// that is switched off or a gradient with white remembered is stored without the white, so
// templates carry no remembered colour.
bool WriteObjCommon(QByteArray& byBuf, const CPlaxObject& obj, bool bTmpl);

// Reads the common part after the type code into obj, through its property setters. Records
// of the first release (lFVer 0x10000) have no gradient fields. Returns false, and keeps
// what was read, when the record ends early or a setter fails; lPos then stands after the
// last field read whole.
bool ReadObjCommon(const QByteArray& byBuf, std::int32_t& lPos, CPlaxObject& obj, std::int32_t lFVer);
