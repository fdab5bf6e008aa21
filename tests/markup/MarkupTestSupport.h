/** @file MarkupTestSupport.h
 ** Helpers of the markup tests: a document on the headless backend with the object kinds
 ** registered, pictures made in memory, and typed objects read back from data blocks. **/
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxImage.h"
#include "CLxMemStream.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxHeadlessPlatform.h"
#include "LxTypedObject.h"

// Every test starts on a fresh headless screen with one window and the object kinds
// registered; documents made with Make() belong to the window.
class MarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        LxRegisterCoreTypes();
        FolianRegisterObjects();
        LxWindowDesc desc;
        desc.className = "Markup Test";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
    }
    void TearDown() override {
        delete window;
        FolianUnregisterObjects();
    }

    // A document whose text area is `textWidth` pixels wide (no view when 0).
    CFolianRichText& Make(int32_t textWidth = 0, int32_t magnification = 1) {
        auto* text = new CFolianRichText(++m_lastId, window);
        window->AddChild(text);
        text->SetMagnification(magnification);
        if (textWidth > 0) {
            auto& view = m_views.emplace_back(std::make_unique<LxRichTextView>());
            view->textWidth = textWidth;
            text->SetView(view.get());
        }
        return *text;
    }

    CLxWindow* window = nullptr;

private:
    int32_t m_lastId = 100;
    std::vector<std::unique_ptr<LxRichTextView>> m_views;
};

// A grey picture of the given size whose pixels run through `shades` values, as PNG.
inline std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height, uint32_t shades = 7) {
    std::vector<uint8_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i % shades) * 255 / shades);
    CLxImage image;
    std::vector<uint8_t> png;
    EXPECT_TRUE(image.Assign(LxImageKind::Grey, width, height, std::move(pixels)));
    EXPECT_TRUE(image.EncodePng(png));
    return png;
}

// The one typed object of a data block, or null with the status in `status`.
inline CLxRef<CLxType> ReadBlock(const CMemBuffer& data, LxStatus* status = nullptr) {
    CMemBuffer copy(data);
    CLxMemStream stream(copy, LxStreamMode::Reading);
    CLxRef<CLxType> object;
    LxStatus s = stream.Open();
    if (s == kLxOk) s = LxReadTypedObject(&stream, object);
    if (status) *status = s;
    return object;
}

// Writes `object` as a typed object into a new block.
inline CMemBuffer WriteBlock(const CLxType& object) {
    CMemBuffer data;
    CLxMemStream stream(data, LxStreamMode::Writing);
    EXPECT_EQ(stream.Open(), kLxOk);
    EXPECT_EQ(LxWriteTypedObject(&object, &stream), kLxOk);
    return data;
}

// The object at `position`, or null.
inline LxObjectRecord* ObjectAt(CLxRichText& text, int32_t position) {
    LxObjectRecord* object = nullptr;
    text.GetObjectAt(position, &object);
    return object;
}
