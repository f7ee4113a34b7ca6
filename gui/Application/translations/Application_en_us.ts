<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>common_messages::balancing::CBalAdditionalIdentification</name>
    <message>
        <source>not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>common_messages::balancing::CBalIdentification</name>
    <message>
        <source>not loaded yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>common_messages::monitoring::CMonitoringSet</name>
    <message>
        <source>MODULE_INVALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODULE1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODULE2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>manual_balancing::CPlaneSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>targetUnbalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weightCompensationSettings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screwCompensationSettings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>manual_balancing::CScrewCompensationSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>numberOfHoles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>numberOfScrews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scalingDirection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screwListIdIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>manual_balancing::CSettings</name>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>balancingMethod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibrationDate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibrationTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibratedRotationSpeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotationDirection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotationSpeedTolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>measurementTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settingsPlane1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settingsPlane2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eSinglePlaneBalancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eTwoPlaneBalancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eUnknownBalancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>manual_balancing::CWeightCompensationSettings</name>
    <message>
        <source>compensationMethod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>angleCoveredByWeight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scalingDirection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>testUnbalanceDeltaListIdIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eClockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eCounterClockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eWeightCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eScrewCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eDrillCompensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eUnknownCompensation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Application::DataMonitoringModule</name>
    <message>
        <source>No supervision data has been recorded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Application::DataMonitoringModuleDataExporter</name>
    <message>
        <source>The file is not open for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Application::RightsManager</name>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
