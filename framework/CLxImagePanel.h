/** @file CLxImagePanel.h
 ** A custom control that shows a picture scaled into its bounds, or a placeholder. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxCustomControl.h"
#include "ILxImageImp.h"

// Draws its image into its bounds; without one, the placeholder picture when the placeholder
// flag is set, or black.
class CLxImagePanel : public CLxCustomControl {
public:
    CLxImagePanel(int32_t id, CLxContainer* parent);

    // Shared with whoever else shows the picture; null for none.
    void SetImage(std::shared_ptr<ILxImageImp> image);
    const std::shared_ptr<ILxImageImp>& Image() const { return m_image; }
    void SetPlaceholder(bool placeholder);
    bool ShowsPlaceholder() const { return m_placeholder; }

    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // The placeholder picture, decoded on first use and kept for the program's life; null
    // when the platform cannot decode it.
    static const ILxImageImp* PlaceholderImage();

private:
    std::shared_ptr<ILxImageImp> m_image;
    bool m_placeholder = false;
};
