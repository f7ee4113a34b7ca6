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
