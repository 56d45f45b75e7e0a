// Reference record builder.
#include "ReferenceRecord.h"

#include "AMMRecipient.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "NVData.h"

#include <vector>

std::unique_ptr<cNVData> BuildReferenceRecord(UBYTE boxID, std::uint32_t variant)
{
    auto* empty = new cNVData();
    empty->InitialiseEmptyRecord();
    empty->mData.mHeader.mFields.mBoxID = boxID;

    // The scratch system is never published: nothing outside this function sees it.
    auto scratch = std::make_unique<cCMNet2System>(empty, new cBoxInfo());
    scratch->SetBoxInfo(boxID, 0, 0, 0, 0, 0);
    cNVData& record = *scratch->GetNVData();
    for (int dest = 0; dest < kNumberOfDestinations; ++dest) {
        if (dest != DEST_REGISTRY && scratch->IsDestinationValid(dest))
            scratch->GetRecipient(dest)->ResetToDefaults();
    }
    cAMMRecipient::DefaultNVAmm(record.mData.mAMM);

    // The factory defaults take their channels and mic mixer from the reference: here, the record as
    // the recipients left it.
    auto& reference = static_cast<cNVData&>(*scratch->GetReferenceRecord());
    reference.mData = record.mData;
    record.InitialiseDefaults(variant, boxID, reference, scratch->GetSocketMapper());

    record.SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return std::make_unique<cNVData>(image.data());
}
