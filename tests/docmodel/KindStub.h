#pragma once
#include "objects/CPlaxBoxObject.h"
#include <memory>

// A box object that answers any type code, standing in for the kinds whose own classes the
// layer and selection tests do not need. It draws a filled square so drawing order shows.
class KindStub : public CPlaxBoxObject {
public:
    explicit KindStub(std::int32_t lType) : CPlaxBoxObject(false, false), m_lType(lType) {}
    std::int32_t ObjectType() const override { return m_lType; }

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override { return std::make_shared<KindStub>(m_lType); }
    void DrawBody(Dc&, const CPoint&, bool, std::int32_t) override {}

    std::int32_t m_lType;
};

// A visible object of the type code, with its box at (lLeft, lTop) and the given ZOrder.
inline std::shared_ptr<KindStub> MakeKind(std::int32_t lType, std::int32_t lLeft = 0, std::int32_t lTop = 0,
                                          std::int32_t lZOrder = 0)
{
    auto obj = std::make_shared<KindStub>(lType);
    obj->SetVisible(true);
    obj->SetLeft(lLeft);
    obj->SetTop(lTop);
    obj->SetWidth(1000);
    obj->SetHeight(1000);
    obj->SetZOrder(lZOrder);
    return obj;
}
